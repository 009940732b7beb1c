list(APPEND WM_PLATFORM_SOURCES
  src/platform/storage/DataFolder.cpp
  src/platform/storage/Files.cpp
  src/platform/storage/StoredSettings.cpp)
