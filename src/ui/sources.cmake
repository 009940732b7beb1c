list(APPEND WM_GAME_SOURCES
  src/ui/BasePanel.cpp
  src/ui/CompanyInfo.cpp
  src/ui/CountUp.cpp
  src/ui/FixCanvasTool.cpp
  src/ui/Gradient.cpp
  src/ui/IrisHole.cpp
  src/ui/PanelComponents.cpp
  src/ui/PanelRules.cpp
  src/ui/UIButtonTween.cpp
  src/ui/UIMgr.cpp
  src/ui/UIPanelData.cpp
  src/ui/UIPanelTween.cpp)
