list(APPEND WM_PLATFORM_SOURCES
  src/platform/render/Camera.cpp
  src/platform/render/Mesh.cpp
  src/platform/render/MeshLibrary.cpp
  src/platform/render/ParticleSystem.cpp
  src/platform/render/PrimitiveMesh.cpp
  src/platform/render/RenderComponents.cpp
  src/platform/render/Renderer.cpp
  src/platform/render/VirtualCamera.cpp)
