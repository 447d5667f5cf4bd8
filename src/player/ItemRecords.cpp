/*
 * Switches a hand model's objects together with its equipped flag.
 */
#include "player/ItemRecords.h"

void DummyItem::Toggle_Object(bool b) {
    IsObjectEquipped = b;
    for (const Ref<GameObject>& object : itemObjects)
        if (object) object->SetActive(b);
}
