/*
 * Turns the pupil's condition into timeline events by comparing each poll with what was last seen.
 * Poll reaches the pupil through the game manager, starts its memory afresh when the pupil is a
 * different one, then checks state, hand models, overlays and tilt in turn. A fall is reported
 * once per pupil.
 */
#include "PupilTimeline.h"

#include <cmath>
#include <iterator>
#include <tuple>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Enum.h"
#include "platform/core/Transform.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"

namespace {
/// A tilt past this many degrees off upright is a fall: walking and looking never tilt his body.
constexpr float kFallenTilt = 1.0f;
}  // namespace

void PupilTimeline::Poll(platform::World&) {
    GameManager* hub = GameManager::Instance.get();
    const PlayerController* pupil = hub ? hub->playerController.get() : nullptr;
    // The first state is recorded without a line. The hand flags start out false, so a model
    // already equipped at this poll is still printed as shown.
    if (pupil != pupil_) {
        pupil_ = pupil;
        state_ = pupil ? static_cast<int>(pupil->playerState()) : -1;
        fallen_ = false;
        hands_.clear();
        overlays_ = {};
    }
    if (!pupil) return;
    const int state = static_cast<int>(pupil->playerState());
    if (state != state_) {
        state_ = state;
        print_("state " + platform::EnumName(pupil->playerState()));
    }
    const ItemsHolder* hands = pupil->itemsHolder.get();
    if (hands) {
        // Resizing keeps the flags already seen and adds new ones as false.
        hands_.resize(hands->handItems.size(), false);
        for (std::size_t i = 0; i < hands_.size(); ++i) {
            const DummyItem& model = hands->handItems[i];
            if (model.IsObjectEquipped == hands_[i]) continue;
            hands_[i] = model.IsObjectEquipped;
            print_(std::string(hands_[i] ? "hands show " : "hands put away ") + platform::EnumName(model.itemName));
        }
    }
    const HUD* hud = hub->mhud.get();
    // The position in this list is the index into overlays_, so the order must stay the same
    // between polls.
    const GameObject* overlays[] = {hud ? hud->screenElectricEffect.get() : nullptr,
                                    hud ? hud->screenHurtEffect.get() : nullptr,
                                    hud ? hud->screenExplosionEffect.get() : nullptr,
                                    hud ? hud->BombExplosionEffect.get() : nullptr,
                                    hands ? hands->beesParticleOnScreen.get() : nullptr};
    static_assert(std::size(overlays) == std::tuple_size_v<decltype(overlays_)>);
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        const bool shown = overlays[i] && overlays[i]->activeInHierarchy();
        // An overlay that no longer exists has no name to print, so its flag is cleared silently.
        if (shown != overlays_[i] && overlays[i]) print_("overlay " + overlays[i]->name() + (shown ? " shown" : " hidden"));
        overlays_[i] = shown;
    }
    if (!fallen_ && pupil->controller3DExample) {
        float pitch = pupil->controller3DExample->transform().localEulerAngles().x;
        // Brings the angle into the range around zero: 355 becomes -5, a tilt of 5 degrees, while
        // 359.5 becomes -0.5 and is no fall.
        if (pitch > 180) pitch -= 360;
        if (std::fabs(pitch) > kFallenTilt) {
            fallen_ = true;
            print_("falls");
        }
    }
}
