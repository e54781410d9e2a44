# attribution: the attribution SDK (the local one, writing to the data folder and posting over https
# with libcurl, and its recording test double).
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AttributionSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpsPoster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonLinesFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAttribution.cpp
)
find_package(CURL REQUIRED)
target_link_libraries(platform PRIVATE CURL::libcurl)
