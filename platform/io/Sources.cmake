# io: the persistent data folder, web requests (libcurl's multi interface, downloads through part
# files), the song host, and opening web pages. Includes only core and scene.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartialDownload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SongHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebRequests.cpp
)
target_link_libraries(platform PRIVATE CURL::libcurl)
