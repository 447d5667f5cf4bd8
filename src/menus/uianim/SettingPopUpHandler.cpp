/*
 * Registers the component type with the platform and does nothing more.
 */
#include "menus/uianim/SettingPopUpHandler.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SettingPopUpHandler)
