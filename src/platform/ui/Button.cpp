/*
 * Passes pointer downs and ups straight on to the button's events, while a click goes through
 * Click(), which drops it unless the button is active and interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Button)

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) { onPointerDown.Invoke(); }
void Button::OnPointerUp(const PointerEventData&) { onPointerUp.Invoke(); }
void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
