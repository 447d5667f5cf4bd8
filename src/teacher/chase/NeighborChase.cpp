/*
 * Registers a component that carries only data and adds no behaviour.
 */
#include "teacher/chase/NeighborChase.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(NeighborChase)
