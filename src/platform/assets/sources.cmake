list(APPEND WM_PLATFORM_SOURCES
  src/platform/assets/AssetDatabase.cpp
  src/platform/assets/AssetLoader.cpp
  src/platform/assets/AssetValidator.cpp
  src/platform/assets/JsonText.cpp
  src/platform/assets/Prefab.cpp
  src/platform/assets/PrefabInstantiator.cpp
  src/platform/assets/SpriteAtlas.cpp
  src/platform/assets/ReferenceSet.cpp
  src/platform/assets/Texture.cpp)
