#pragma once

#include "platform/ComponentBase.h"
#include "player/variants/ToolCollection.h"

namespace platform {
class MeshRenderer;
class SphereCollider;
}  // namespace platform

/// The legacy tool of the collect tutorial: the camera's arrival turns the view to the tool and
/// stops the player; the collect leads into the look-around tutorial.
class ToolCollectionTutorial : public ToolCollection {
    PL_COMPONENT(ToolCollectionTutorial, ToolCollection)
    PL_FIELDS(target, sphere)
    PL_METHODS(ActionForRotateTutorial)

    /// Shown when the look-around tutorial starts.
    Ref<platform::MeshRenderer> target;
    /// Its trigger volume, widened to 9 when the tutorial starts.
    Ref<platform::SphereCollider> sphere;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnInteraction() override;
    /// The start of the look-around tutorial.
    void ActionForRotateTutorial();
};
