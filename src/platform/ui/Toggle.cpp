/*
 * Carries a pointer click through Click to SetIsOn, which raises onValueChanged on a real change.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Toggle)

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so listeners that read isOn() see the new state.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Click() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
