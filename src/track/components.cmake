list(APPEND WM_GAME_SOURCES
  src/track/BarrelItemCtrl.cpp
  src/track/BgCtrl.cpp
  src/track/Chest.cpp
  src/track/CorrectElementSlotCtrl.cpp
  src/track/CrystalItemCtrl.cpp
  src/track/Element.cpp
  src/track/FinishLineCtrl.cpp
  src/track/IncorrectElementSlotCtrl.cpp
  src/track/LevelElementMgr.cpp
  src/track/ModifierElementCtrl.cpp
  src/track/PickupActions.cpp
  src/track/PillItemCtrl.cpp
  src/track/RoadCtrl.cpp
  src/track/StartPlatform.cpp
  src/track/TrackComponents.cpp
  src/track/TemplateChecks.cpp
)
