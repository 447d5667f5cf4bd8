#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

namespace platform {
class CanvasGroup;
class Text;
struct SceneObjectTypes;
struct SceneRuleFinding;
struct TypeInfo;
}  // namespace platform

/// The in-game toast: a line shown at full opacity that fades out frame by frame.
class Toast : public Behaviour {
    PL_COMPONENT(Toast, Behaviour)
    PL_FIELDS(alphachange)

    /// The toast created last; each scene that shows toasts carries one.
    inline static Ref<Toast> current;
    /// Raised with each message shown, for the runner's timeline.
    inline static platform::Event<std::string> shown;

    Ref<platform::Text> toast_Text;
    Ref<platform::CanvasGroup> _canvasGroup;
    /// Fade step factor: each frame takes alphachange / 100 of full opacity. Show replaces it.
    float alphachange = 0.1f;

    /// Shows `message` at full opacity, fading over about 100 × `hideDelay` frames.
    void Show(const std::string& message, float hideDelay);
    void Hide();
    bool isActive() const;

    void Awake() override;
    void Update() override;

    /// The component types that show toasts through `current`.
    static const std::vector<const platform::TypeInfo*>& RaiserTypes();
    /// Scene rule: a scene holding a component that shows toasts holds an active toast as well,
    /// or its messages reach no one.
    static void CheckSceneHoldsToast(const std::vector<platform::SceneObjectTypes>& objects,
                                     std::vector<platform::SceneRuleFinding>& findings);
};
