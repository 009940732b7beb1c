# The interface art: our painter draws the sprite atlases (content/assets/UI) from the recipes
# here; the committed images are checked against a fresh painting by the test below.
add_library(wm_uiart STATIC
  ${CMAKE_SOURCE_DIR}/tools/uiart/AtlasBuild.cpp
  ${CMAKE_SOURCE_DIR}/tools/uiart/ControlSprites.cpp
  ${CMAKE_SOURCE_DIR}/tools/uiart/ElementIcons.cpp
  ${CMAKE_SOURCE_DIR}/tools/uiart/Hats.cpp
  ${CMAKE_SOURCE_DIR}/tools/uiart/Picture.cpp
  ${CMAKE_SOURCE_DIR}/tools/uiart/Sdf.cpp)
target_include_directories(wm_uiart PUBLIC ${CMAKE_SOURCE_DIR}/tools/uiart)
target_link_libraries(wm_uiart PUBLIC wm_gl)
wm_set_warnings(wm_uiart)

add_executable(wm-ui-art ${CMAKE_SOURCE_DIR}/tools/uiart/main.cpp)
target_link_libraries(wm-ui-art PRIVATE wm_uiart)
wm_set_warnings(wm-ui-art)

if(WM_BUILD_TESTS)
  add_test(NAME ui-art.regenerates-the-committed-atlases
           COMMAND wm-ui-art --check ${CMAKE_SOURCE_DIR}/content)
endif()

# The interface font: the glyphs of every character the content and the code show.
add_library(wm_fontatlas STATIC
  ${CMAKE_SOURCE_DIR}/tools/fontatlas/FontBake.cpp
  ${CMAKE_SOURCE_DIR}/tools/fontatlas/GlyphScan.cpp)
target_include_directories(wm_fontatlas PUBLIC ${CMAKE_SOURCE_DIR}/tools/fontatlas)
target_link_libraries(wm_fontatlas PUBLIC wm_gl PRIVATE PkgConfig::WMSTB)
wm_set_warnings(wm_fontatlas)

add_executable(wm-font-atlas ${CMAKE_SOURCE_DIR}/tools/fontatlas/main.cpp)
target_link_libraries(wm-font-atlas PRIVATE wm_fontatlas)
wm_set_warnings(wm-font-atlas)

if(WM_BUILD_TESTS)
  add_test(NAME font-atlas.has-every-shown-glyph-and-regenerates
           COMMAND wm-font-atlas --check ${CMAKE_SOURCE_DIR})
endif()
