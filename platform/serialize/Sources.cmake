# serialize: saved blocks as bytes, cereal's keyed archive inside a checked frame (magic, version,
# type tag, capped length, CRC-32). cereal is header-only; its headers reach the blocks' own code.
platform_module(serialize USES core SOURCES
  Crc32.cpp
  BlockFrame.cpp
  KeyedArchive.cpp
)
target_link_libraries(platform_serialize PUBLIC cereal::cereal)
