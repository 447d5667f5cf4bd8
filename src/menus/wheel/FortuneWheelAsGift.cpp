#include "menus/wheel/FortuneWheelAsGift.h"

#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FortuneWheelAsGift)

void FortuneWheelAsGift::OnPointerClick(const platform::PointerEventData&) {
    if (!fortuneWheel) return;
    // Waits for: the teaser scene (the field teaserModeUIController; no tap opens the wheel while
    // its StorePanel, timeOverPopup or goBackConfirmationpopup shows).
    fortuneWheel->ShowFortuneWheel();
}
