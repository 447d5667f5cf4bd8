/*
 * Only registers the marker component; there is no logic here.
 */
#include "menus/uianim/BottumBar.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(BottumBar)
