/*
 * Marks the whole game object, with its sibling components, to survive scene changes.
 */
#include "services/GDPROnLoad.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GDPROnLoad)

void GDPROnLoad::Awake() { world().DontDestroyOnLoad(&gameObject()); }
