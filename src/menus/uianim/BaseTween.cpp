/*
 * Only registers the component, which has no behaviour of its own.
 */
#include "menus/uianim/BaseTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(BaseTween)
