# scene: objects, transforms, components and behaviours, scenes, time, routines, and the runtime that
# runs the frame. Where scenes and clones come from is the runtime's content (SceneContent.h).
platform_module(scene USES core SOURCES
  Object.cpp
  Transform.cpp
  Scene.cpp
  SceneObject.cpp
  ComponentType.cpp
  Routine.cpp
  RoutineScheduler.cpp
  Time.cpp
  Runtime.cpp
)
