# serialize: saved blocks as bytes, cereal's keyed archive inside a checked frame (magic, version,
# type tag, capped length, CRC-32). cereal is header-only; its headers reach the blocks' own code.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Crc32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlockFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyedArchive.cpp
)
target_link_libraries(platform PUBLIC cereal::cereal)
