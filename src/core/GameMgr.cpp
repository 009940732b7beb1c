/*
 * Starts the static Instance pointer at null and gives the component, stage and tip methods empty
 * bodies, so a call to any of them returns at once and changes no state. None of these bodies
 * assigns Instance, so a caller must test it before use.
 */
#include "core/GameMgr.h"
namespace wendmoor {
GameMgr* GameMgr::Instance = nullptr;
void GameMgr::awake() {}
void GameMgr::start() {}
void GameMgr::update() {}
void GameMgr::fixedUpdate() {}
void GameMgr::onDestroy() {}
void GameMgr::InitEnd() {}
void GameMgr::ShowStart() {}
void GameMgr::ShowEnd() {}
void GameMgr::GameReady() {}
void GameMgr::GameStart() {}
void GameMgr::GamePause() {}
void GameMgr::GameResume() {}
void GameMgr::BeginFight() {}
void GameMgr::PlayerDead() {}
void GameMgr::PlayerReborn() {}
void GameMgr::EnemyDead() {}
void GameMgr::PlayerVictory() {}
void GameMgr::BeginRestartLv() {}
void GameMgr::BeginNextLv() {}
void GameMgr::NextLv() {}
void GameMgr::GameRestart() {}
void GameMgr::LoadSceneSuccessCallBack() {}
void GameMgr::ShowTipText(const std::string&) {}
void GameMgr::HideTipText() {}
void GameMgr::Init() {}
void GameMgr::UIBeginFight() {}
void GameMgr::ChangeGameStageFighting() {}
void GameMgr::ExitCheck() {}

} // namespace wendmoor
