/*
 * Picks its scene by build order, so reordering the build's scene list changes where the card
 * leads.
 */
#include "services/OffersPanel.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

PL_REGISTER(OffersPanel)

void OffersPanel::LoadLevel() { SceneManager::LoadScene(2); }
