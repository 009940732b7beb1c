list(APPEND WM_PLATFORM_SOURCES
  src/platform/crypto/Base64.cpp
  src/platform/crypto/Des.cpp
  src/platform/crypto/Md5.cpp)
