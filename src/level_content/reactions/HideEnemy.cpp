/*
 * Swaps the teacher for this object's own animation: her first entry deactivates her and enables
 * the animator, and `once` blocks a repeat.
 */
#include "level_content/reactions/HideEnemy.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(HideEnemy)

void HideEnemy::OnTriggerEnter(platform::Collider& other) {
    if (once || !reaction_support::IsTeacher(other)) return;
    other.gameObject().SetActive(false);
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetEnabled(true);
    once = true;
}
