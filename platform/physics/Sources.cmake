# physics: the world on Bullet, rigid bodies, colliders and trigger contacts.
platform_module(physics USES core scene assets SOURCES
  PhysicsWorld.cpp
  TriggerContacts.cpp
  Physics.cpp
  Rigidbody.cpp
  Collider.cpp
  SphereCollider.cpp
  BoxCollider.cpp
  CapsuleCollider.cpp
)
# Bullet, single precision (Debian's libbullet-dev; its "bullet" pkg-config module). Only the module's
# own sources include it, so it stays private to the module.
pkg_check_modules(bullet REQUIRED bullet)
target_include_directories(platform_physics SYSTEM PRIVATE ${bullet_INCLUDE_DIRS})
target_link_libraries(platform_physics PRIVATE ${bullet_LINK_LIBRARIES})
