#pragma once

#include "platform/ComponentBase.h"

class GameManager;

/// Acts when a camera first sees the renderer on its object: optionally switches `target` on at
/// the end of that frame, then runs PerformAction, which subclasses fill in.
class ActionOnBecameVisible : public Behaviour {
    PL_COMPONENT(ActionOnBecameVisible, Behaviour)
    PL_FIELDS(shouldEnableTarget, target, gameManager)
    PL_METHODS(OnBecameVisible)

    /// Switch `target` on when seen.
    bool shouldEnableTarget = false;
    Ref<GameObject> target;
    /// The level hub, found when the component starts.
    Ref<GameManager> gameManager;

    void Start() override;
    /// Called by the renderer on this object each time it comes into a camera's view.
    void OnBecameVisible();
    /// Nothing here.
    virtual void PerformAction() {}

private:
    Routine EnableTargetAtFrameEnd();
};
