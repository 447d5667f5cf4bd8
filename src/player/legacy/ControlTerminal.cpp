/*
 * Registers ControlTerminal, whose button shows and binds as in Interactable though its press does
 * nothing.
 */
#include "player/legacy/ControlTerminal.h"

#include "platform/core/Register.h"

PL_REGISTER(ControlTerminal)
