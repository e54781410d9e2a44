# physics: the world on Bullet, rigid bodies, colliders and trigger contacts.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerContacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleCollider.cpp
)
# Bullet, single precision (Debian's libbullet-dev; its "bullet" pkg-config module). Only the module's
# own sources include it, so it stays private to the platform library.
pkg_check_modules(bullet REQUIRED bullet)
target_include_directories(platform SYSTEM PRIVATE ${bullet_INCLUDE_DIRS})
target_link_libraries(platform PRIVATE ${bullet_LINK_LIBRARIES})
