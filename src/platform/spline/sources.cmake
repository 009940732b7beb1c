list(APPEND WM_PLATFORM_SOURCES
  src/platform/spline/RoadMesh.cpp
  src/platform/spline/RoadMeshBuilder.cpp
  src/platform/spline/Spline.cpp
  src/platform/spline/SplineComponents.cpp
  src/platform/spline/SplineComputer.cpp
  src/platform/spline/SplineFollower.cpp)
