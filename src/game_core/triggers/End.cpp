/*
 * Wins the level when the object named "Neighbor" enters while the chandelier's body has gravity
 * on. Start looks up the HUD and the body once, and the trigger handler uses those references.
 */
#include "game_core/triggers/End.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PL_REGISTER(End)

void End::Start() {
    hud_ = level_triggers::TaggedHud(*this);
    GameObject* chandelier = world().FindWithTag(Constant::TAG::CHANDLER);
    chandelier_ = chandelier ? chandelier->GetComponent<platform::Rigidbody>() : nullptr;
    if (!chandelier_) platform::Log::Error("End on " + name() + ": no physics body on an object tagged \"Chandler\"");
}

void End::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() != "Neighbor") return;
    // Gravity being on is the sign of the fall; an entry before that does nothing, and a later one
    // can still win.
    if (chandelier_ && chandelier_->useGravity() && hud_) hud_->ShowLevelWin();
}
