/*
 * Keeps the newest menu component reachable through `Instance` and passes the leaderboard button
 * on to PlayGamesScript.
 */
#include "services/UIScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Text.h"
#include "services/PlayGamesScript.h"

PL_REGISTER(UIScript)

void UIScript::Awake() { Instance = this; }

void UIScript::ShowLeaderBoards() { PlayGamesScript::ShowLeaderBoardUI(); }
