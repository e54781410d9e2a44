# io: the saved-data folder, files replaced safely, the network switch, web requests (libcurl's multi
# interface; downloads through part files renamed into place once checked), the song host, and opening
# web pages in the system browser.
platform_module(io USES core scene SOURCES
  DataFolder.cpp
  NetworkReachability.cpp
  PartialDownload.cpp
  SafeFile.cpp
  SongHost.cpp
  UrlOpener.cpp
  WebRequest.cpp
  WebRequests.cpp
)
target_link_libraries(platform_io PRIVATE CURL::libcurl)
