#include "multiplayer/EscapeCaution.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(EscapeCaution)

void EscapeCaution::OnEnable() { StartCoroutine(Blink()); }

Routine EscapeCaution::Blink() {
    // The routine belongs to this object, so hiding the caution ends it.
    while (true) {
        co_await WaitForSeconds{1.0f};
        if (auto* image = GetComponent<platform::Image>()) image->SetEnabled(false);
        co_await WaitForSeconds{1.0f};
        if (auto* image = GetComponent<platform::Image>()) image->SetEnabled(true);
    }
}
