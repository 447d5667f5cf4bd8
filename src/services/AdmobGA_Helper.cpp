#include "services/AdmobGA_Helper.h"

#include "game_core/state/Constant.h"

void AdmobGA_Helper::LogGAEvent(std::string_view text) { Constant::LogDesignEvent(text); }
