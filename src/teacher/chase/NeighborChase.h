#pragma once

#include "platform/ComponentBase.h"

class AlertComponent;

/// Chase settings that scene objects may carry; nothing reads them.
class NeighborChase : public Behaviour {
    PL_COMPONENT(NeighborChase, Behaviour)
    PL_FIELDS(distance, target, enemyChase, foundPlayer, hidePlayer, interval, alert)

    float distance = 6.5f;
    Ref<GameObject> target;
    Ref<AudioSource> enemyChase;
    bool foundPlayer = false;
    bool hidePlayer = false;
    float interval = 0.2f;
    Ref<AlertComponent> alert;
};
