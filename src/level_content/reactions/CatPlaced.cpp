/*
 * Polls the object's active flag, so listeners hear the event repeatedly, not just once.
 */
#include "level_content/reactions/CatPlaced.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CatPlaced)

void CatPlaced::Update() {
    if (Cat && Cat->activeSelf()) reaction_support::Raise(CatPlace);
}
