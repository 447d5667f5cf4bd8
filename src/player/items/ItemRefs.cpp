/*
 * Collects reported items in order, duplicates included; Awake publishes this register as the
 * shared instance.
 */
#include "player/items/ItemRefs.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/Item.h"

PL_REGISTER(ItemRefs)

void ItemRefs::Report(Pranklore_5::Item* item) { items.emplace_back(item); }

void ItemRefs::Awake() { instance = this; }
