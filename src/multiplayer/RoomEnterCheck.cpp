#include "multiplayer/RoomEnterCheck.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"

PL_REGISTER(RoomEnterCheck)

void RoomEnterCheck::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM)) return;
    if (CentralVariables::GAME_MODE != CentralVariables::MP_MODE::Theif || !AssistantText) return;
    AssistantText->text = "Collect the GiftBox.";
    // The tutorial matches' own events are not sent: the online tutorial always reads as done.
    CentralVariables::Tutorial_Step = CentralVariables::MP_TS::CollectGiftBox;
    // Once per match: the room does not tell the thief again.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}
