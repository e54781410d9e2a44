target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoiseImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshChunks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaterContact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GpuResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cpp
)

# OpenGL through libepoxy, kept private to the platform layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(platform PRIVATE PkgConfig::EPOXY)
