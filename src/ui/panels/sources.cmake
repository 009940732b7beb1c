list(APPEND WM_GAME_SOURCES
  src/ui/panels/ChestUIPanel.cpp
  src/ui/panels/GameSettingPanel.cpp
  src/ui/panels/GameUIPanel.cpp
  src/ui/panels/HomeRules.cpp
  src/ui/panels/IdlePanel.cpp
  src/ui/panels/LoadingPanel.cpp
  src/ui/panels/UpgradeBtnItem.cpp)
