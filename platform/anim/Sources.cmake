# anim: named animation clips, the legacy animation player and the per-frame sampling of clips.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnimationCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSystem.cpp
)
