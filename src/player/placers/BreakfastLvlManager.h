#pragma once

#include "platform/ComponentBase.h"
#include "player/placers/LevelBasedItemPlacer.h"

class RedirectToMe;

/// The breakfast level's placer; its two points are declared for the authors only.
class BreakfastLvlManager : public Pranklore_5::LevelBasedItemPlacer {
    PL_COMPONENT(BreakfastLvlManager, Pranklore_5::LevelBasedItemPlacer)
    PL_FIELDS(enemyRedirectToMeLvlFail, enemyRedirectToMeLvlComplete)

    Ref<RedirectToMe> enemyRedirectToMeLvlFail;
    Ref<RedirectToMe> enemyRedirectToMeLvlComplete;

    void OnTriggerEnter(platform::Collider& other) override;
};
