# audio: clips streamed from mp3 (libmpg123), sources mixed on OpenAL Soft's loopback device, the
# system's sound device (SDL's) fed from a small thread, the silent mixer of headless runs, and WAV
# captures.
platform_module(audio USES core scene assets SOURCES
  AudioClip.cpp
  AudioOutput.cpp
  AudioSource.cpp
  AudioSystem.cpp
  Mp3Decoder.cpp
  Mp3Probe.cpp
  NullEngine.cpp
  OpenAlEngine.cpp
  WavWriter.cpp
)
# OpenAL Soft and libmpg123 stay private to the module's own sources.
find_package(Threads REQUIRED)
pkg_check_modules(openal REQUIRED openal)
pkg_check_modules(mpg123 REQUIRED libmpg123)
target_include_directories(platform_audio SYSTEM PRIVATE ${openal_INCLUDE_DIRS} ${mpg123_INCLUDE_DIRS})
target_link_libraries(platform_audio PRIVATE ${openal_LINK_LIBRARIES} ${mpg123_LINK_LIBRARIES} SDL2::SDL2 Threads::Threads)
