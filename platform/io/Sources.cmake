# io: the saved-data folder, files replaced safely, and opening web pages in the system browser.
platform_module(io USES core SOURCES
  DataFolder.cpp
  SafeFile.cpp
  UrlOpener.cpp
)
