list(APPEND WM_GAME_SOURCES
  src/ui/panels/ChestUIPanel.cpp
  src/ui/panels/GameSettingPanel.cpp
  src/ui/panels/GameUIPanel.cpp
  src/ui/panels/HomeRules.cpp
  src/ui/panels/IdlePanel.cpp
  src/ui/panels/LoadingPanel.cpp
  src/ui/panels/UpgradeBtnItem.cpp
  src/ui/panels/CharItem.cpp
  src/ui/panels/GameShopPanel.cpp
  src/ui/panels/HatUIItem.cpp
  src/ui/panels/PageView.cpp
  src/ui/panels/ShopComponents.cpp
  src/ui/panels/ShopCells.cpp
  src/ui/panels/ElementItem.cpp
  src/ui/panels/GameElementPanel.cpp
  src/ui/panels/GameElementUnlockPanel.cpp)
