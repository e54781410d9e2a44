# audio: clips streamed from mp3 (libmpg123), sources mixed on OpenAL Soft's loopback device, the
# system's sound device fed from a small thread, the silent mixer of headless runs, and WAV captures.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mp3Decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NullEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenAlEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WavWriter.cpp
)
# OpenAL Soft and libmpg123 stay private to the module's own sources.
find_package(Threads REQUIRED)
pkg_check_modules(openal REQUIRED openal)
pkg_check_modules(mpg123 REQUIRED libmpg123)
target_include_directories(platform SYSTEM PRIVATE ${openal_INCLUDE_DIRS} ${mpg123_INCLUDE_DIRS})
target_link_libraries(platform PRIVATE ${openal_LINK_LIBRARIES} ${mpg123_LINK_LIBRARIES} Threads::Threads)
