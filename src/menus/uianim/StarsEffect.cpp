#include "menus/uianim/StarsEffect.h"

#include "menus/uianim/CoinsAnimation.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(StarsEffect)

void StarsEffect::OnEnable() {
    for (auto& star : stars) {
        if (!star) continue;
        star->finalPosition = {finalPosition.x, finalPosition.y};
        star->gameObject().SetActive(true);
    }
    // A second enable within the 1.5 s moves the switch-off, rather than adding one.
    CancelInvoke("DisableMySelf");
    Invoke("DisableMySelf", 1.5f);
}

void StarsEffect::DisableMySelf() { gameObject().SetActive(false); }
