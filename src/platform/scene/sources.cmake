list(APPEND WM_PLATFORM_SOURCES
  src/platform/scene/Object.cpp
  src/platform/scene/Transform.cpp
  src/platform/scene/SceneObject.cpp
  src/platform/scene/Component.cpp
  src/platform/scene/Engine.cpp
  src/platform/scene/ComponentRegistry.cpp
  src/platform/scene/LayerTable.cpp)
