#pragma once

#include <functional>
#include <string>

#include "platform/ComponentBase.h"

class TapdaqManager;

/// Counts one more play when it starts; it finds the second provider wrapper for a placement
/// tag by level that no step uses.
class TapdaqCaller : public Behaviour {
    PL_COMPONENT(TapdaqCaller, Behaviour)
    PL_FIELDS(currLevel, tapdaqManager, TagForLevelDivisibleBy2, TagForNotLevelDivisibleBy2)

    /// Answers the level in play.
    std::function<int()> CurrentLevel;
    int currLevel = 0;
    Ref<TapdaqManager> tapdaqManager;
    std::string TagForLevelDivisibleBy2 = "category";
    std::string TagForNotLevelDivisibleBy2 = "overall";

    void Start() override;
};
