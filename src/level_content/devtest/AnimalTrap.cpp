/*
 * Registers the component with the platform; there is no other code here.
 */
#include "level_content/devtest/AnimalTrap.h"

#include "platform/core/Register.h"

PL_REGISTER(AnimalTrap)
