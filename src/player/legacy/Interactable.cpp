/*
 * Carries an on-screen button from the trigger volume to the interaction. The player's camera
 * entering shows the button and adds a listener; a press runs the virtual OnInteraction, so
 * derived types change the action and keep the binding. The base action turns the collider and
 * button off, starts one timed switch per listed object and may schedule the level win on the
 * hub's HUD. boundButton_ and boundListener_ are set and cleared around the binding, and a set
 * boundButton_ means that a listener is in place.
 */
#include "player/legacy/Interactable.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

PL_REGISTER(Interactable)

namespace {
/// The delay for entry `index`; a short list reads 0 past its end, and says so.
float LegacyDelayAt(const std::vector<float>& delays, std::size_t index, const char* list, const Component& owner) {
    // With delays {0.5, 2} and three objects, entries 0 and 1 wait 0.5 and 2 seconds, while entry
    // 2 logs an error and gets 0.
    if (index < delays.size()) return delays[index];
    platform::Log::Error(std::string("No delay for entry ") + std::to_string(index) + " of " + list + " on " +
                         owner.transform().Path() + "; it switches at once");
    return 0;
}
}  // namespace

// Goes through the virtual StartUp, so a derived type can replace or extend the hub lookup without
// overriding Start.
void Interactable::Start() { StartUp(); }

bool Interactable::IsBound() const { return static_cast<bool>(boundButton_); }

void Interactable::StartUp() { FindHub(); }

void Interactable::FindHub() {
    GameObject* manager = world().FindWithTag(Constant::TAG::MANAGER);
    // Runs without a hub too: the reference stays null and matters just when a level win is
    // scheduled.
    gameManager = manager ? manager->GetComponent<GameManager>() : nullptr;
}

bool Interactable::IsPlayerCamera(const platform::Collider& other) {
    return other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM);
}

void Interactable::ShowButton(bool b) {
    if (interactionBtn) interactionBtn->SetActive(b);
}

void Interactable::ShowAndBind() {
    if (!interactionBtn) return;
    interactionBtn->SetActive(true);
    // A camera that enters again before it left must not add a second binding.
    if (boundButton_) return;
    auto* button = interactionBtn->GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Error("The interaction button of " + transform().Path() + " has no Button");
        return;
    }
    // Kept apart from interactionBtn so that the listener is later removed from the very Button it
    // was added to, even if interactionBtn has changed since.
    boundButton_ = button;
    // The listener holds a Ref and tests it before the call, so a press that finds the
    // interactable gone does nothing.
    boundListener_ = button->onClick.AddListener([self = Ref<Interactable>(this)] {
        if (self) self->OnInteraction();
    });
}

// Works without a binding as well: the button is still hidden and the two fields are simply
// cleared, so a second call changes nothing more.
void Interactable::HideAndUnbind() {
    ShowButton(false);
    if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
    boundButton_.Reset();
    boundListener_ = 0;
}

// Takes the listener off a button that may outlive this component. Its visibility is left as it
// is.
void Interactable::OnDestroy() {
    if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
    boundButton_.Reset();
}

void Interactable::OnTriggerEnter(platform::Collider& other) {
    if (IsPlayerCamera(other) && interactionBtn) ShowAndBind();
}

void Interactable::OnTriggerExit(platform::Collider& other) {
    if (IsPlayerCamera(other) && interactionBtn) HideAndUnbind();
}

void Interactable::OnInteraction() {
    // The collider goes off first, before the lists run, because a list may switch on or off
    // objects tied to this one.
    if (objCol) objCol->SetEnabled(false);
    // Hidden only: the binding stays until the camera leaves the volume.
    ShowButton(false);
    RunTimedLists();
    ScheduleLevelWin();
}

void Interactable::RunTimedLists() {
    // Each object gets its own coroutine, so delays count from the interaction and not from the
    // previous entry: {1, 3} switches at 1 s and 3 s, not at 1 s and 4 s.
    for (std::size_t i = 0; i < objectsToEnable.size(); ++i)
        StartCoroutine(ObjectManipulation(objectsToEnable[i],
                                          LegacyDelayAt(objectsEnableTime, i, "objectsEnableTime", *this), true));
    for (std::size_t i = 0; i < objectsToDisable.size(); ++i)
        StartCoroutine(ObjectManipulation(objectsToDisable[i],
                                          LegacyDelayAt(objectsDisableTime, i, "objectsDisableTime", *this), false));
}

void Interactable::ScheduleLevelWin() {
    if (!showLevelComplete) return;
    // Both the hub and its HUD are needed, since the win is invoked on the HUD. Without either,
    // the interaction's other effects still stand.
    if (!gameManager || !gameManager->mhud) {
        platform::Log::Error("No level hub with a HUD for the level win of " + transform().Path());
        return;
    }
    // Invoked by name, so the method of the HUD must keep this exact name.
    gameManager->mhud->Invoke("ShowLevelWin", waitForLevelComplete);
}

Routine Interactable::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    // Tested after the wait, as the reference may have become empty in the meantime; an empty list
    // entry also ends here.
    if (obj) obj->SetActive(enableStatus);
}

namespace {
// A template so that it takes a list of any element type; just its size is read.
template <typename List>
void LegacyRequireDelays(const std::string& type, const char* listName, const List& list, const char* timesName,
                         const std::vector<float>& times, std::vector<platform::RuleFinding>& findings) {
    // Surplus delays are harmless because they are never read. Two delays for three objects give
    // one finding, filed under the delay list, not the object list.
    if (times.size() >= list.size()) return;
    findings.push_back({type + "." + timesName, std::to_string(times.size()) + " delays for the " +
                                                    std::to_string(list.size()) + " objects of " + listName +
                                                    "; each object needs its own"});
}
}  // namespace

void Interactable::CheckAuthoredValues(const platform::Component& component,
                                       std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const Interactable&>(component);
    // The component's own type name goes into the finding, so a derived type is reported under its
    // name.
    const std::string type = p.GetType().name;
    LegacyRequireDelays(type, "objectsToEnable", p.objectsToEnable, "objectsEnableTime", p.objectsEnableTime, findings);
    LegacyRequireDelays(type, "objectsToDisable", p.objectsToDisable, "objectsDisableTime", p.objectsDisableTime,
                        findings);
}
