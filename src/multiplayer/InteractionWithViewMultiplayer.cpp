#include "multiplayer/InteractionWithViewMultiplayer.h"

#include "game_core/level/GameManager.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(InteractionWithViewMultiplayer)

void InteractionWithViewMultiplayer::Start() {
    InteractionWithView::Start();
    gameManagerMultiplayer = world().FindObjectOfType<GameManagerMultiplayer>();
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
