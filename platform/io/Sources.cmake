# io: the saved-data folder and opening web pages in the system browser.
platform_module(io USES core SOURCES
  DataFolder.cpp
  UrlOpener.cpp
)
