#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// Lets a thrown item hit the teacher; her reactions to the hit derive from it.
class ItemHitReaction : public Behaviour {
    PL_COMPONENT(ItemHitReaction, Behaviour)
    PL_FIELDS(myItem, hitSource, propHitOnFaceDialogue, propHitOnBodyDialogue, animationsOnFaceHit,
              animationsOnBodyHit, IsObjectHit, canImpactTeacher)

    /// The collectable on the same object, found when enabled.
    Ref<Pranklore_5::ItemCollection> myItem;
    Ref<AudioSource> hitSource;
    /// Her lines for a hit on the face and on the body.
    std::vector<AudioClip> propHitOnFaceDialogue, propHitOnBodyDialogue;
    /// Her reactions to a hit on the face and on the body.
    std::vector<Enemy_States> animationsOnFaceHit, animationsOnBodyHit;
    /// This item has already hit her.
    bool IsObjectHit = false;
    /// The item may hit her now: it flies fast enough and has not hit her before.
    bool canImpactTeacher = false;

    void OnEnable() override;
    /// While she is awake, decides whether the entering item can impact her.
    void OnTriggerEnter(platform::Collider& other) override;
};
