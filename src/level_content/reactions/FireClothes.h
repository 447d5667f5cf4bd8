#pragma once

#include "platform/ComponentBase.h"

/// Switched on: the match lights after 1 s, the clothes burn 2 s later and their holder goes.
class FireClothes : public Behaviour {
    PL_COMPONENT(FireClothes, Behaviour)
    PL_FIELDS(MatchStickFire, ClothesFire)
    PL_METHODS(TurnOnFire, BurnClothes)

    Ref<GameObject> MatchStickFire;
    Ref<GameObject> ClothesFire;

    void TurnOnFire();
    void BurnClothes();
    void OnEnable() override;
};
