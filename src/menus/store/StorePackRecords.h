#pragma once

#include "platform/ComponentBase.h"

/// One pack of the stun-gun store: its price in coins and the charges it adds.
struct StorePack {
    PL_RECORD(StorePack, Price, Stungun, Stealth)
    /// [Limit: 0 or more] The price in coins.
    int Price = 0;
    /// [Limit: 0 or more] Stun-gun charges added.
    int Stungun = 0;
    /// [Limit: 0 or more] Invisibility charges added.
    int Stealth = 0;
};
