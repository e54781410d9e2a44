# anim: named animation clips, the legacy animation player, the per-frame sampling of clips, and the
# animator that plays an animator controller's states.
platform_module(anim USES core scene assets tween ui SOURCES
  AnimationCurve.cpp
  AnimationClip.cpp
  ClipBindings.cpp
  Animation.cpp
  AnimationSystem.cpp
  Animator.cpp
  AnimatorController.cpp
)
