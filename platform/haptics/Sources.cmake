# haptics: light and heavy impulses behind one switch, a local device and a recording one for tests,
# and the rumble of a game controller or haptic device through SDL.
platform_module(haptics USES core SOURCES
  Haptics.cpp
  SdlRumble.cpp
)
target_link_libraries(platform_haptics PRIVATE SDL2::SDL2)
