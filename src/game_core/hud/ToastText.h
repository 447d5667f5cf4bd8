/*
 * Passes a message to the native toast through toastString, since showToast takes no argument and
 * reads the field.
 */
#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// The phone's native short toast.
class ToastText : public Behaviour {
    PL_COMPONENT(ToastText, Behaviour)
    PL_FIELDS(toastString, input)
    PL_METHODS(showToast)

    std::string toastString;
    std::string input;  // unused

    void showToastOnUiThread(const std::string& text);
    void showToast();
};
