/*
 * Looks up the necklace object by tag at each enable and stores the result in mObject.
 */
#include "player/variants/NecklaceCollection.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(NecklaceCollection)

void NecklaceCollection::OnEnable() { mObject = world().FindWithTag(Constant::TAG::NECKLACE); }
