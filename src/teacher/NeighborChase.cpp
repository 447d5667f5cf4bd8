/*
 * Registers NeighborChase with the platform and defines no methods here.
 */
#include "teacher/NeighborChase.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/AlertComponent.h"

PL_REGISTER(NeighborChase)
