# render: the OpenGL renderer, meshes, materials, cameras, render targets, particles, the overlay it
# draws over the scene, and PNG screenshots.
platform_module(render USES core scene assets io serialize SOURCES
  Mesh.cpp
  DrawQueue.cpp
  FramePlan.cpp
  FrameView.cpp
  NoiseImage.cpp
  MeshChunks.cpp
  WaterContact.cpp
  ParticleField.cpp
  PixelFont.cpp
  ImageRows.cpp
  GlProgram.cpp
  ProgramCache.cpp
  GpuResources.cpp
  RenderTarget.cpp
  Shaders.cpp
  Renderer.cpp
  Screenshot.cpp
)

# OpenGL through libepoxy on SDL's GL context, kept private to the module.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(platform_render PRIVATE PkgConfig::EPOXY SDL2::SDL2)
