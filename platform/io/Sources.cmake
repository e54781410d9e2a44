# io: the saved-data folder, files replaced safely, opening web pages in the system browser, and the
# network switch.
platform_module(io USES core SOURCES
  DataFolder.cpp
  NetworkReachability.cpp
  SafeFile.cpp
  UrlOpener.cpp
)
