/*
 * Opens a cupboard door when its bound button is pressed. Both kinds of door hide the button,
 * swing the leaf and end by switching the collider off; the target door also shows its pictures on
 * the way, through showPics.
 */
#include "player/legacy/Chokey.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(Chokey)

void Chokey::SwingDoor() {
    // The target is a fixed local rotation, not a quarter turn added to the present one, so a
    // repeated call ends at the same pose.
    if (door) platform::Tween::LocalRotateTo(door->transform(), Vector3{0, 90, 0}, 1.0f);
}

void Chokey::showPics() {
    if (pics) pics->SetActive(true);
    SwingDoor();
    if (chokeySound) chokeySound->Play();
}

void Chokey::OnInteraction() {
    ShowButton(false);
    if (targetChokey) {
        showPics();
    } else {
        SwingDoor();
        if (chokeySound) chokeySound->Play();
        else platform::Log::Error("Chokey on " + transform().Path() + " has no chokeySound");
    }
    if (objCol) objCol->SetEnabled(false);
}

void Chokey::CheckAuthoredValues(const platform::Component& component, std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const Chokey&>(component);
    const std::string type = p.GetType().name;
    if (!p.door) findings.push_back({type + ".door", "no door leaf to swing open"});
    // The target door is exempt because showPics plays its sound just when one is set.
    if (!p.targetChokey && !p.chokeySound)
        findings.push_back({type + ".chokeySound", "no sound: a door that is not the target plays it when opened"});
}
