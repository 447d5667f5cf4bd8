/*
 * Switches a hand model's objects together and records the equipped state with them.
 */
#include "player/items/ItemRecords.h"

#include "platform/Engine.h"

void DummyItem::Toggle_Object(bool b) {
    IsObjectEquipped = b;
    for (const Ref<GameObject>& object : itemObjects)
        if (object) object->SetActive(b);
}
