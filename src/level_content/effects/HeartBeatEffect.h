#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Data for a heartbeat that would quicken as the teacher nears; nothing starts it, so it plays nothing.
class HeartBeatEffect : public Behaviour {
    PL_COMPONENT(HeartBeatEffect, Behaviour)
    PL_FIELDS(distances, heartBeatSources, dangerSound)

    std::vector<float> distances;
    std::vector<Ref<AudioSource>> heartBeatSources;
    Ref<AudioSource> dangerSound;
};
