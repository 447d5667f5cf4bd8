/*
 * Passes particle calls from an animated child up to the level item that Start looks up; without
 * one they are ignored.
 */
#include "player/variants/ItemAnimatorHelper.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/variants/LevelBasedItemCollection.h"

PL_REGISTER(ItemAnimatorHelper)

void ItemAnimatorHelper::Start() {
    levelBasedIteCollection = GetComponentInParent<Pranklore_5::LevelBasedItemCollection>();
}

void ItemAnimatorHelper::ToggleObject() {
    // This only switches off, and an object without a parent is left alone.
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void ItemAnimatorHelper::Toggle_Particle(int i) {
    if (levelBasedIteCollection) levelBasedIteCollection->Toggle_Particle(i);
}
