/*
 * Only registers the component type; it has no logic to run.
 */
#include "menus/uianim/ScaleManagementOfObject.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ScaleManagementOfObject)
