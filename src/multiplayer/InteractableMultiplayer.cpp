#include "multiplayer/InteractableMultiplayer.h"

#include "game_core/state/Constant.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"

PL_REGISTER(InteractableMultiplayer)

namespace {
platform::Button* MatchInteractButton() {
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    if (!match || !match->mUIControllerMultiplayer) return nullptr;
    return match->mUIControllerMultiplayer->DoorOpenCloseButton.get();
}
}  // namespace

void InteractableMultiplayer::GiftBoxDetected(bool isDetected) {
    if (!isDetected) {
        platform::Log::Debug("Gift box lost");
        alreadyDetected = false;
        if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
        boundButton_.Reset();
        return;
    }
    if (alreadyDetected) return;
    platform::Log::Debug("Gift box found");
    alreadyDetected = true;
    if (platform::Button* button = MatchInteractButton()) {
        boundButton_ = button;
        boundListener_ = button->onClick.AddListener([self = Ref<InteractableMultiplayer>(this)] {
            if (self) self->CollectGiftBox();
        });
    }
    playerCamera = world().FindWithTag(Constant::TAG::PLAYER_CAM);
}

void InteractableMultiplayer::CollectGiftBox() {
    // Taking the box and opening the exits are the match's own rules.
    platform::Log::Debug("Gift box collection pressed");
}
