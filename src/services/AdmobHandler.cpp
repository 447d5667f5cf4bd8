/*
 * Registers the marker component, which needs no code beyond its declaration.
 */
#include "services/AdmobHandler.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AdmobHandler)
