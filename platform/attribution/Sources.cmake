# attribution: the attribution SDK: the local one, writing its events to the data folder and posting
# them over https with libcurl, and its recording test double.
platform_module(attribution USES core io SOURCES
  AttributionSdk.cpp
  HttpsPoster.cpp
  JsonLinesFile.cpp
  LocalAttribution.cpp
)
find_package(CURL REQUIRED)
target_link_libraries(platform_attribution PRIVATE CURL::libcurl)
