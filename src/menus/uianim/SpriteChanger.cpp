/*
 * Makes the component type known to the platform, without further logic.
 */
#include "menus/uianim/SpriteChanger.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SpriteChanger)
