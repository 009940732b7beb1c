list(APPEND WM_GAME_SOURCES
  src/data/AdConfigData.cpp
  src/data/BuildSetting.cpp
  src/data/CSVFileTool.cpp
  src/data/DesCode.cpp
  src/data/DeviceQualitySetting.cpp
  src/data/FileTool.cpp
  src/data/GameConfigData.cpp
  src/data/ICSVDataBase.cpp
  src/data/JsonDataBase.cpp
  src/data/PlayerData.cpp
  src/data/PlayerSettingData.cpp
  src/data/RecordRepair.cpp
  src/data/ResourcesMgr.cpp
  src/data/TableChecks.cpp)
