/*
 * Opens a window and enables a trap's animator together, 0.5 s after the teacher enters; either
 * may be absent without stopping the other.
 */
#include "level_content/reactions/OpenWindow.h"

#include "game_core/state/Constant.h"
#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(OpenWindow)

void OpenWindow::Awake() {
    // A window found by tag replaces the authored one; if none is found, the authored reference
    // stays.
    if (GameObject* window = world().FindWithTag(Constant::TAG::TRAP_WINDOW)) Window = window;
}

void OpenWindow::OnTriggerEnter(platform::Collider& other) {
    if (reaction_support::IsTeacher(other)) Invoke("TrapOn", 0.5f);
}

void OpenWindow::TrapOn() {
    if (Window) platform::Tween::LocalRotateTo(Window->transform(), Vector3{0, -90, 0}, 1);
    if (Trap)
        if (auto* animator = Trap->GetComponent<platform::Animator>()) animator->SetEnabled(true);
}
