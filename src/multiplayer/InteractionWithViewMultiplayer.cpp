#include "multiplayer/InteractionWithViewMultiplayer.h"

#include "game_core/level/GameManager.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(InteractionWithViewMultiplayer)

void InteractionWithViewMultiplayer::Start() {
    _playerController = GetComponent<PlayerController>();
    gameManagerMultiplayer = world().FindObjectOfType<GameManagerMultiplayer>();
    // The copy of the other client's avatar carries a scanner too; scanning there would work this
    // client's crosshair and interact button from the opponent's body.
    if (auto* adapter = GetComponent<ControlsAdapter>(); adapter && !adapter->IsLocalPlayer()) return;
    Toggle_CheckingWith_View(true);
}

MultiplayerUIController* InteractionWithViewMultiplayer::MatchScreens() const {
    const GameManagerMultiplayer* match =
        gameManagerMultiplayer ? gameManagerMultiplayer.get() : GameManagerMultiplayer::Instance.get();
    return match ? match->mUIControllerMultiplayer.get() : nullptr;
}

void InteractionWithViewMultiplayer::Toggle_CheckingWith_View(bool b) {
    isCheckingWithView = b;
    if (b) {
        StartScanLoop();
        return;
    }
    // The loop sees the flag after its wait and ends without another scan.
    if (MultiplayerUIController* screens = MatchScreens()) screens->ChangeCrossHairToHighlightedModeMultiplayer(false);
}

void InteractionWithViewMultiplayer::OnDetectedForThrow(bool b) {
    MultiplayerUIController* screens = MatchScreens();
    if (GameManager::Instance && screens) screens->Toggle_Interact_Btn(b);
    if (screens) screens->ChangeCrossHairToHighlightedModeMultiplayer(b);
    ChangeThrowBinding(b);
}
