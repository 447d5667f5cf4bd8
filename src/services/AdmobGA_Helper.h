#pragma once

#include <string_view>

/// The ad wrappers' analytics helper.
class AdmobGA_Helper {
public:
    AdmobGA_Helper() = delete;
    /// Forwards `text` unchanged as a design event.
    static void LogGAEvent(std::string_view text);
};
