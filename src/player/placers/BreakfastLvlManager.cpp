/*
 * Registers the breakfast placer as its own component type and leaves trigger handling to the
 * level placer.
 */
#include "player/placers/BreakfastLvlManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/distraction/RedirectToMe.h"

PL_REGISTER(BreakfastLvlManager)

void BreakfastLvlManager::OnTriggerEnter(platform::Collider& other) { LevelBasedItemPlacer::OnTriggerEnter(other); }
