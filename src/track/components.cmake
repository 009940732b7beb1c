list(APPEND WM_GAME_SOURCES
  src/track/BgCtrl.cpp
  src/track/CorrectElementSlotCtrl.cpp
  src/track/Element.cpp
  src/track/FinishLineCtrl.cpp
  src/track/IncorrectElementSlotCtrl.cpp
  src/track/LevelElementMgr.cpp
  src/track/Pickups.cpp
  src/track/RoadCtrl.cpp
  src/track/StartPlatform.cpp
  src/track/TrackComponents.cpp
  src/track/TemplateChecks.cpp
)
