#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Text;
}  // namespace platform

/// A level button's label: a played level shows its mark, the current level's number is bold.
class ButtonLocStateManagement : public Behaviour {
    PL_COMPONENT(ButtonLocStateManagement, Behaviour)
    PL_FIELDS(lockSprite, UnlockSprite, index, label, unlockedState)

    /// Authored; not read.
    platform::Sprite lockSprite, UnlockSprite;
    /// The button's level, counted from 1.
    int index = 1;
    /// The level number.
    Ref<platform::Text> label;
    /// Its object marks a played level.
    Ref<platform::Text> unlockedState;

    void OnEnable() override;
};
