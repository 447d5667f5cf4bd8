/*
 * Clears the match's static state through GameManagerMultiplayer::Instance and nothing else.
 */
#include "multiplayer/MultiplayerState.h"

#include "multiplayer/GameManagerMultiplayer.h"

void ResetMultiplayerState() { GameManagerMultiplayer::Instance.Reset(); }
