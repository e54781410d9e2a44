# window: the SDL window and the pump that turns its events into runtime signals.
platform_module(window USES core scene SOURCES
  GlDriverPreload.cpp
  VideoDriver.cpp
  Window.cpp
)
target_link_libraries(platform_window PRIVATE SDL2::SDL2)
