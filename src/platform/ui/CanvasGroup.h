#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

/// Fades and locks a user-interface subtree. An enabled group that is not interactable makes
/// every selectable under it refuse presses, unless a group between them ignores its parents.
class CanvasGroup : public Behaviour {
    PL_COMPONENT(CanvasGroup, Behaviour)
public:
    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&CanvasGroup::alpha_>("alpha");
        b.template Add<&CanvasGroup::interactable>("interactable");
        b.template Add<&CanvasGroup::blocksRaycasts>("blocksRaycasts");
        b.template Add<&CanvasGroup::ignoreParentGroups>("ignoreParentGroups");
    }

    /// The group's opacity, 0..1.
    float alpha() const { return Mathf::Clamp01(alpha_); }
    /// Sets the opacity, clamped to 0..1.
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

    /// False: selectables under the group refuse presses.
    bool interactable = true;
    /// False: presses pass through everything under the group.
    bool blocksRaycasts = true;
    /// True: groups above this one have no say about what is under it.
    bool ignoreParentGroups = false;

    /// Whether every enabled group over `object` (itself included) up to the first that ignores
    /// its parents has `flag` set: &CanvasGroup::interactable or &CanvasGroup::blocksRaycasts.
    static bool GroupsAllow(const GameObject& object, bool CanvasGroup::*flag);

private:
    float alpha_ = 1;
};

}  // namespace platform
