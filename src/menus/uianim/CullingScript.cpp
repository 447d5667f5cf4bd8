/*
 * Only registers the component; its one method is empty.
 */
#include "menus/uianim/CullingScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"

PL_REGISTER(CullingScript)
