#include "game_core/hud/Toast.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

PL_REGISTER(Toast)

void Toast::Awake() {
    current = this;
    toast_Text = GetComponentInChildren<platform::Text>(true);
    _canvasGroup = GetComponentInChildren<platform::CanvasGroup>(true);
}

void Toast::Show(const std::string& message, float hideDelay) {
    if (toast_Text) toast_Text->text = message;
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    alphachange = 1.0f / hideDelay;
    shown.Invoke(message);
}

void Toast::Hide() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

bool Toast::isActive() const { return _canvasGroup && _canvasGroup->alpha() > 0; }

void Toast::Update() {
    // The fade counts frames, not time: a paused game still fades its toast.
    if (!isActive()) return;
    _canvasGroup->SetAlpha(_canvasGroup->alpha() - alphachange / 100.0f);
}
