#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// The faces a selectable shows in its states, beside its image's own sprite.
struct SpriteState {
    PL_RECORD(SpriteState, pressedSprite, disabledSprite)
    Sprite pressedSprite;
    Sprite disabledSprite;
};

/// Something the player can press: it has an interactable flag, and the canvas groups above
/// it can lock it too.
class Selectable : public Behaviour {
    PL_COMPONENT(Selectable, Behaviour)
    PL_FIELDS(interactable, targetGraphic, spriteState)

    /// False: presses do nothing.
    bool interactable = true;
    /// The image that shows the state; the image on the same object when not set.
    Ref<Image> targetGraphic;
    SpriteState spriteState;

    /// The image that shows the state, or null.
    Image* image() const;
    /// Its own flag, and every enabled canvas group above it allows interaction.
    bool IsInteractable() const;
    /// Enabled, on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    Selectable() = default;
};

/// A push button. A press (Click) runs `onClick`'s listeners as they were bound at that moment.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    PL_COMPONENT(Button, Selectable)
    PL_FIELDS(onClick, onPointerDown, onPointerUp)
    PL_METHODS(Click)

    /// Runs on every press of an active, interactable button.
    Event<> onClick;
    /// Runs when a pointer goes down on the button, interactable or not, as an event trigger would.
    Event<> onPointerDown;
    /// Runs when that pointer goes up.
    Event<> onPointerUp;

    /// Presses the button: runs `onClick` when the button is enabled, on an active object and interactable.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

/// An on/off switch. A press flips it and tells `onValueChanged`.
class Toggle : public Selectable, public IPointerClickHandler {
    PL_COMPONENT(Toggle, Selectable)
    PL_METHODS(Click)
public:
    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&Toggle::isOn_>("isOn");
        b.template Add<&Toggle::onValueChanged>("onValueChanged");
    }

    /// Runs with the new state whenever it changes.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; a change tells `onValueChanged`.
    void SetIsOn(bool on);
    /// Sets the state and tells nobody.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    /// Presses the switch: flips it when enabled, on an active object and interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool isOn_ = true;
};

}  // namespace platform
