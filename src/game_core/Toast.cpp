#include "game_core/Toast.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/NativeToast.h"

PL_REGISTER(Toast)
PL_REGISTER(ToastText)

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

void ToastText::showToastOnUiThread(const std::string& text) {
    toastString = text;
    // The frame loop stands in for the phone's user-interface thread.
    showToast();
}

void ToastText::showToast() {
    platform::Log::Debug(name() + " (ToastText): Running on UI thread");
    platform::sdk::NativeToast::ShowShort(toastString);
}
