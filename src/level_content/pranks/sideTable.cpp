/*
 * Answers a use of the table by hiding its button, running an optional reveal and switching its
 * collider off.
 */
#include "level_content/pranks/sideTable.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(sideTable)

void sideTable::OnInteraction() {
    ShowButton(false);
    // Without this flag the button and collider still go off, but nothing is revealed.
    if (targetChokey) showPics();
    if (objCol) objCol->SetEnabled(false);
}

void sideTable::showPics() {
    if (pics) pics->SetActive(true);
    if (door) platform::Tween::LocalRotateTo(door->transform(), Vector3{0, 90, 0}, 1.0f);
    if (chokeySound) chokeySound->Play();
}
