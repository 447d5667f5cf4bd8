#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform {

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
