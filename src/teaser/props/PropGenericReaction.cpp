/*
 * Gives the props their shared steps: throwing, physics switches, speech, reactions, stock and the
 * end. The input lock and idle counter are static members of the controller class, so the props
 * share them and a value set by one prop outlives it. The controller, reactions and teacher events
 * are looked up on first use and cached. EndProp is the common way out and keeps the tray, the
 * lock and the object's removal in step.
 */
#include "teaser/props/PropGenericReaction.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Logger.h"
#include "level_content/effects/FloatingEffect.h"
#include "menus/uianim/Rotate.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserModeUIController.h"

PL_REGISTER(PropGenericReaction)

void PropGenericReaction::Awake() {
    // Instant props play from their OnEnable, before Start: the sound manager is needed by then.
    if (!soundManager) soundManager = SoundManager::instance.get();
}

// A second chance for a sound manager that had no instance yet in Awake.
void PropGenericReaction::Start() {
    if (!soundManager) soundManager = world().FindObjectOfType<SoundManager>();
}

void PropGenericReaction::ApplyObject(const platform::RaycastHit& hit) {
    (void)hit;
    SetSpinning(false);
    Logger::Log("Parent Apply Call");
}

void PropGenericReaction::DestroyObject() { EndProp(true); }

// --- the scene's shared state ---------------------------------------------------------------

void PropGenericReaction::SetInputLock(bool locked) { TeaserModeUIController::isItemApplying = locked; }

void PropGenericReaction::SetIdleCounter(int seconds) { TeaserModeUIController::timeForCheckNoInput = seconds; }

void PropGenericReaction::Spend(int stockIndex) { TeaserInventoryManager::UseProp(stockIndex); }

void PropGenericReaction::BeginPrank(int holdOff, int stockIndex) {
    SetIdleCounter(holdOff);
    SetInputLock(true);
    Spend(stockIndex);
}

// Without a controller just the lock is cleared, so input does not stay blocked; the prop itself
// is then still there for the caller to destroy.
bool PropGenericReaction::RemoveFromTray() {
    TeaserModeUIController* controller = Controller();
    if (!controller) {
        SetInputLock(false);
        return false;
    }
    controller->RemovePlacedObject();
    return true;
}

// Compares addresses, so another copy of the same prop does not count as this one.
bool PropGenericReaction::IsTraySelection() const {
    TeaserModeUIController* controller = Controller();
    return controller && controller->enabledObject.get() == &gameObject();
}

// If another prop has been selected by the time this one's timer fires, the selection test fails:
// the new selection stays on the tray and this object alone is destroyed. `releaseLock` matters in
// that case only.
void PropGenericReaction::EndProp(bool releaseLock) {
    if (IsTraySelection()) {
        RemoveFromTray();
    } else if (releaseLock) {
        SetInputLock(false);
    }
    // The controller's removal may already have destroyed this object, so a second Destroy is
    // avoided.
    if (!gameObject().IsDestroyed()) world().Destroy(&gameObject());
}

// --- the teacher ----------------------------------------------------------------------------

void PropGenericReaction::PlayReaction(const std::string& bodyPart, int reactionIndex) {
    if (TeaserAnimationController* reactions = Reactions()) reactions->PlayRelatedAnimations(bodyPart, reactionIndex);
}

void PropGenericReaction::Speak(const AudioClip& line, const char* what) {
    if (line.empty()) {
        platform::Log::Warning(std::string("PropGenericReaction: ") + name() + " has no " + what);
        return;
    }
    // Without a player in the scene the line is dropped with no warning.
    if (TeaserDialoguePlayer* player = TeaserDialoguePlayer::Instance()) player->PlayDialogue(line, false);
}

void PropGenericReaction::SpeakRandom(const std::vector<AudioClip>& pool, const char* what) {
    if (pool.empty()) {
        platform::Log::Warning(std::string("PropGenericReaction: ") + name() + " has no " + what + " lines");
        return;
    }
    // The index relies on an exclusive upper bound: with 3 lines, Range(0, 3) has to give 0, 1 or
    // 2.
    Speak(pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))], what);
}

// --- the prop itself ------------------------------------------------------------------------

void PropGenericReaction::PlayHitSource() {
    if (hitSource) hitSource->Play();
}

void PropGenericReaction::PlayThrowSound() {
    if (soundManager && !throwItemClip.empty()) soundManager->PlaySingle(throwItemClip, 1.0f);
}

void PropGenericReaction::PushToward(const Vector3& aim, float factor) {
    auto* body = GetComponent<platform::Rigidbody>();
    if (!body) {
        platform::Log::Warning("PropGenericReaction: " + name() + " has no rigid body to throw");
        return;
    }
    // The offset is not normalised, so the force grows with distance: at factor 200, an aim 1 unit
    // away gives a force of 200 and one 2 units away gives 400.
    body->AddForce((aim - transform().position()) * factor);
}

void PropGenericReaction::SetFlying(bool on) {
    if (auto* force = GetComponent<platform::ConstantForce>()) force->SetEnabled(on);
}

// Gravity is switched on or left as it was; passing false does not turn it off.
void PropGenericReaction::MakeSolid(bool gravity) {
    if (auto* collider = GetComponent<platform::Collider>()) collider->SetIsTrigger(false);
    if (gravity)
        if (auto* body = GetComponent<platform::Rigidbody>()) body->SetUseGravity(true);
}

void PropGenericReaction::SetFloating(bool on) {
    if (auto* floating = GetComponent<FloatingEffect>()) floating->SetEnabled(on);
}

void PropGenericReaction::SetSpinning(bool on) {
    if (auto* spin = GetComponent<Rotate>()) spin->SetEnabled(on);
}

GameObject* PropGenericReaction::FirstChild() const {
    // Callers have to test the result, since null comes back when there is no first child.
    Transform* child = transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

TeaserModeUIController* PropGenericReaction::Controller() const {
    // A failed search is not remembered: while the reference is empty, each call searches again.
    if (!controller_) controller_ = world().FindObjectOfType<TeaserModeUIController>();
    return controller_.get();
}

TeaserAnimationController* PropGenericReaction::Reactions() const {
    if (!reactions_) {
        TeaserModeUIController* controller = Controller();
        // The controller's own reference comes first; the scene search is the fallback when the
        // controller or that reference is missing.
        reactions_ = controller && controller->teaserAnimationController
                         ? controller->teaserAnimationController.get()
                         : world().FindObjectOfType<TeaserAnimationController>();
    }
    return reactions_.get();
}

TeaserAnimationEvents* PropGenericReaction::TeacherEvents() const {
    if (!events_) events_ = world().FindObjectOfType<TeaserAnimationEvents>();
    return events_.get();
}
