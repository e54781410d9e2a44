# The tween module: easing curves, value tweens, sequences and the per-runtime engine.
platform_module(tween USES core scene SOURCES
  Ease.cpp
  TweenCore.cpp
  SequenceCore.cpp
  Sequence.cpp
  TweenEngine.cpp
  TransformTweens.cpp
)
