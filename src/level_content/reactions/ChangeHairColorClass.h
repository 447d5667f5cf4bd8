#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class HUD;
namespace platform {
class AudioSource;
}

/// The hair-dye prank: with the bottles mixed, her arrival stops her routine, sends her running
/// to `target` and ends the level on the reaction camera.
class ChangeHairColorClass : public Behaviour {
    PL_COMPONENT(ChangeHairColorClass, Behaviour)
    PL_FIELDS(mHud, target, camForHairChangeView, vexaDialogue)
    PL_METHODS(ReactToTheDye)

    inline static platform::Event<> ChangeColor;
    /// Found by the tag "HUD" when created; not used.
    Ref<HUD> mHud;
    /// Where she runs to.
    Ref<GameObject> target;
    /// The reaction camera.
    Ref<GameObject> camForHairChangeView;
    /// Her line.
    Ref<platform::AudioSource> vexaDialogue;

    /// Her run to the target and the level-ending camera; `teacher` is her object.
    Routine Disable2ndaryCamForTime(Ref<GameObject> teacher);

    /// Her reaction to the dyed shampoo, once nothing else holds her.
    void ReactToTheDye();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    /// The teacher who stepped under the shower.
    Ref<GameObject> showered_;
};
