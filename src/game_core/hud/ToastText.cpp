#include "game_core/hud/ToastText.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/NativeToast.h"

PL_REGISTER(ToastText)

void ToastText::showToastOnUiThread(const std::string& text) {
    toastString = text;
    // The frame loop stands in for the phone's user-interface thread.
    showToast();
}

void ToastText::showToast() {
    platform::Log::Debug(name() + " (ToastText): Running on UI thread");
    platform::sdk::NativeToast::ShowShort(toastString);
}
