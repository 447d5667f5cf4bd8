/*
 * Turns a tap on the gift box into a call to the wheel, after checking through the teaser
 * controller that none of its panels is showing.
 */
#include "menus/wheel/FortuneWheelAsGift.h"

#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teaser/TeaserModeUIController.h"

PL_REGISTER(FortuneWheelAsGift)

void FortuneWheelAsGift::OnPointerClick(const platform::PointerEventData&) {
    if (!fortuneWheel) return;
    // Without a teaser controller there is nothing to check, and the tap opens the wheel directly.
    if (const TeaserModeUIController* teaser = teaserModeUIController.get()) {
        auto shown = [](const Ref<GameObject>& popup) { return popup && popup->activeSelf(); };
        if (shown(teaser->StorePanel) || shown(teaser->timeOverPopup) || shown(teaser->goBackConfirmationpopup))
            return;
    }
    fortuneWheel->ShowFortuneWheel();
}
