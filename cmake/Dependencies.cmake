# Debian packages found once here; backends stay private to the platform library.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
endif()
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

# Bullet and nettle come through pkg-config. The prefix must not be BULLET: that name
# collides with the variables of CMake's own FindBullet.
pkg_check_modules(WMBULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(WMNETTLE REQUIRED IMPORTED_TARGET nettle)
add_library(wm_dep_bullet INTERFACE)
target_link_libraries(wm_dep_bullet INTERFACE PkgConfig::WMBULLET)
add_library(wm_dep_nettle INTERFACE)
target_link_libraries(wm_dep_nettle INTERFACE PkgConfig::WMNETTLE)
