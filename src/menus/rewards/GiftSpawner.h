#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Scatters real and prank gifts over the first of its spawn points when its scene starts.
class GiftSpawner : public Behaviour {
    PL_COMPONENT(GiftSpawner, Behaviour)
    PL_FIELDS(giftSpawnPoints, prankGifts, realGifts)

    /// Places, used in order.
    std::vector<Ref<GameObject>> giftSpawnPoints;
    std::vector<TemplateRef> prankGifts;
    std::vector<TemplateRef> realGifts;

    /// One to all spawn points get a gift, 41 % prank and 59 % real.
    void SpawnGifts();
    void Start() override;
};
