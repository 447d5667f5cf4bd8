/*
 * Reacts to an object by its name, not its tag: the trap's first child goes off and the hand's
 * first child comes on, so the trap seems to move to the hand. The win follows through a delayed
 * call, using the HUD that Awake found.
 */
#include "level_content/triggers/OnMouseTrap.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(OnMouseTrap)

namespace {
// Serves both as the tag looked up in Awake and as the object name compared on entry.
const std::string kHandName = "RightHand";
}

void OnMouseTrap::Awake() {
    hand = world().FindWithTag(kHandName);
    if (GameObject* tagged = world().FindWithTag(Constant::TAG::HUD)) mHud = tagged->GetComponent<HUD>();
}

void OnMouseTrap::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() != kHandName) return;
    OnMouseTrapEnable.Invoke();
    if (Transform* own = transform().GetChild(0)) own->gameObject().SetActive(false);
    if (Transform* onHand = other.transform().GetChild(0)) onHand->gameObject().SetActive(true);
    Invoke("levelWinSituation", 5.0f);
}

void OnMouseTrap::levelWinSituation() {
    if (mHud) mHud->ShowLevelWin();
    else platform::Log::Error("OnMouseTrap on " + name() + ": no HUD on an object tagged \"HUD\"");
}
