#pragma once

#include <functional>
#include <string>

#include "platform/ComponentBase.h"

class TapdaqManager;

/// Reads the level in play when it starts; it finds the second provider wrapper for a
/// placement tag by level that no step uses.
class ShowTapdaq : public Behaviour {
    PL_COMPONENT(ShowTapdaq, Behaviour)
    PL_FIELDS(currLevel, tapdaqManager, TagForLevelDivisibleBy6, TagForLevelDivisibleBy3)
    PL_METHODS(XJGone)

    /// Answers the level in play.
    std::function<int()> CurrentLevel;
    int currLevel = 0;
    Ref<TapdaqManager> tapdaqManager;
    std::string TagForLevelDivisibleBy6 = "overall";
    std::string TagForLevelDivisibleBy3 = "category";

    void Start() override;
    /// Writes a debug line.
    void XJGone();
};
