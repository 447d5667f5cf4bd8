#pragma once

#include "player/legacy/Interactable.h"

/// The legacy interactable unchanged.
class LockedDoor : public Interactable {
    PL_COMPONENT(LockedDoor, Interactable)
};
