# The tween module: easing curves, value tweens, sequences and the per-runtime engine.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SequenceCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformTweens.cpp
)
