# haptics: light and heavy impulses behind one switch, a local device and a recording one for tests.
platform_module(haptics SOURCES
  Haptics.cpp
)
