#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

namespace platform {
class Button;
class Collider;
struct RuleFinding;
}  // namespace platform
class GameManager;

/// The older interactable: it shows and binds its own on-screen button while the player's camera
/// is in its trigger volume, and its interaction switches its collider and button off, runs timed
/// object lists and can win the level after a delay.
class Interactable : public Behaviour {
    PL_COMPONENT(Interactable, Behaviour)
    PL_FIELDS(waitForLevelComplete, showLevelComplete, ShouldUpdateHintHere, ShouldChangeAllHints, objCol,
              interactionBtn, mObject, objectsToEnable, objectsToDisable, objectsEnableTime, objectsDisableTime,
              HintText, gameManager)
    PL_METHODS(OnInteraction)

    /// Seconds from the interaction to the level win. [Limit: >= 0]
    float waitForLevelComplete = 0;
    /// The interaction wins the level.
    bool showLevelComplete = false;
    /// For the authors only.
    bool ShouldUpdateHintHere = true;
    /// For the authors only.
    bool ShouldChangeAllHints = false;
    /// Switched off by the interaction.
    Ref<platform::Collider> objCol;
    /// This interactable's own button (an object carrying a Button).
    Ref<GameObject> interactionBtn;
    /// The object acted on.
    Ref<GameObject> mObject;
    /// Switched on and off by the interaction, each after the delay at its position.
    std::vector<Ref<GameObject>> objectsToEnable, objectsToDisable;
    /// Seconds, entry i for object i; each list at least as long as its objects. [Limit: >= 0]
    std::vector<float> objectsEnableTime, objectsDisableTime;
    /// For the authors only.
    std::string HintText;
    /// The level hub, found by the "Manager" tag at start-up.
    Ref<GameManager> gameManager;

    void Start() override;
    /// Slot 1: finds the level hub.
    virtual void StartUp();
    /// Slot 2: run when the bound button is pressed.
    virtual void OnInteraction();
    /// Slot 3: the player's camera entering shows and binds the button.
    void OnTriggerEnter(platform::Collider& other) override;
    /// Slot 4: the player's camera leaving hides and unbinds it.
    void OnTriggerExit(platform::Collider& other) override;
    /// Slot 5: waits `time` seconds of scaled time, then switches `obj` to `enableStatus`.
    virtual Routine ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus);
    void OnDestroy() override;

    /// The button press currently reaches this interactable.
    bool IsBound() const;

    /// Authored values that would go wrong in play: delay lists shorter than their objects.
    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);

protected:
    /// The camera collider of the player, by its tag.
    static bool IsPlayerCamera(const platform::Collider& other);
    /// Shows `interactionBtn` and binds its press to OnInteraction, once.
    void ShowAndBind();
    /// Hides `interactionBtn` and removes the binding.
    void HideAndUnbind();
    /// Finds the hub by its tag.
    void FindHub();
    /// The base interaction's steps 3 to 5: the timed lists and the delayed level win.
    void RunTimedLists();
    void ScheduleLevelWin();
    /// Switches `interactionBtn` on or off when it is set.
    void ShowButton(bool b);

private:
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
};
