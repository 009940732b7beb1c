list(APPEND WM_PLATFORM_SOURCES
  src/platform/host/HostInbox.cpp
  src/platform/host/HostBridge.cpp
  src/platform/host/AdScreen.cpp
  src/platform/host/RecordingHost.cpp
  src/platform/host/DevelopmentHost.cpp)
