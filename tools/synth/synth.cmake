# Our sound builder: the game's sounds and music are synthesised at build time into
# <build>/content-gen/Audio/*.wav; no audio file is committed.
add_library(wm_synth STATIC ${CMAKE_SOURCE_DIR}/tools/synth/SynthSounds.cpp)
target_include_directories(wm_synth PUBLIC ${CMAKE_SOURCE_DIR}/tools/synth)
target_link_libraries(wm_synth PUBLIC wm_platform)
wm_set_warnings(wm_synth)

add_executable(wm-synth ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp)
target_link_libraries(wm-synth PRIVATE wm_synth)
wm_set_warnings(wm-synth)
if(EMSCRIPTEN)
  # The web build runs the tool under node at build time, writing into the real file system.
  target_link_options(wm-synth PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
endif()

set(WM_AUDIO_GEN_DIR ${CMAKE_BINARY_DIR}/content-gen/Audio)
set(wm_audio_names Run Collect Building_Fall_Down Swimming_Sound Attack Monster_Shout Flying_Sound
  ButtonClick Strike Upgrade Unlock bg_music)
set(wm_audio_files)
foreach(name ${wm_audio_names})
  list(APPEND wm_audio_files ${WM_AUDIO_GEN_DIR}/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${wm_audio_files}
  COMMAND wm-synth ${WM_AUDIO_GEN_DIR}
  DEPENDS wm-synth
  COMMENT "Synthesising sounds and music"
  VERBATIM)
add_custom_target(wm_audio_content ALL DEPENDS ${wm_audio_files})
add_dependencies(wm_game wm_audio_content)
if(TARGET wendmoor-tests)
  target_link_libraries(wendmoor-tests PRIVATE wm_synth)
endif()
