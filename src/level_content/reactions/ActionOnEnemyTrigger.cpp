/*
 * Lets the teacher's entry enable a collider, switch two lists of objects and then disable the
 * trigger's own collider.
 */
#include "level_content/reactions/ActionOnEnemyTrigger.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ActionOnEnemyTrigger)

void ActionOnEnemyTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other)) return;
    if (colliderToEnable) colliderToEnable->SetEnabled(true);
    for (const Ref<GameObject>& obj : objectToDisable)
        if (obj) obj->SetActive(false);
    // Activation follows deactivation, so an object in both lists ends up active.
    for (const Ref<GameObject>& obj : objectsToEnable)
        if (obj) obj->SetActive(true);
    // Switching the own collider off is what keeps a later entry from repeating this.
    if (auto* own = GetComponent<platform::Collider>()) own->SetEnabled(false);
}
