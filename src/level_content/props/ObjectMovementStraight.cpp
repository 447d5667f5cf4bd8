/*
 * Moves an object along its forward axis while `canMove` is set. The start and each stop point use
 * the same delayed restart, which turns wheels and movement on together; a stop turns both off.
 */
#include "level_content/props/ObjectMovementStraight.h"

#include "menus/uianim/RotateTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ObjectMovementStraight)

void ObjectMovementStraight::Start() {
    audioSou = GetComponent<AudioSource>();
    if (audioSou && !movementSound.empty()) {
        audioSou->clip = movementSound;
        audioSou->Play();
    }
    // If the data already sets `canMove`, Update drives during this wait too.
    StartCoroutine(DriveAfter(waitBeforeMovement));
}

void ObjectMovementStraight::Update() {
    // Frame time scales the step: at speed 5, a frame of 0.02 s moves it 0.1 units.
    if (canMove) transform().SetPosition(transform().position() + transform().forward() * (movementSpeed * platform::Time::deltaTime()));
}

void ObjectMovementStraight::OnTriggerEnter(platform::Collider& other) {
    GameObject& stop = other.gameObject();
    if (stop.name() != "StopPoint") return;
    // Switched off, so it never halts the vehicle again.
    stop.SetActive(false);
    canMove = false;
    SetTyres(false);
    StartCoroutine(DriveAfter(interWait));
}

void ObjectMovementStraight::SetTyres(bool spinning) {
    for (const auto& tyre : tyres)
        if (tyre && tyre->enabled() != spinning) tyre->SetEnabled(spinning);
}

Routine ObjectMovementStraight::DriveAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    SetTyres(true);
    canMove = true;
}
