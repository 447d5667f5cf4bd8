#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

/// One authored hint of a level step.
struct Hint {
    PL_RECORD(Hint, hint, costToReveal, hasBuyOption, itemToPurchase, contextIndex)

    std::string hint;
    /// A stars price the reveal does not read.
    int costToReveal = 0;
    /// The hint offers its item for sale.
    bool hasBuyOption = false;
    ItemName itemToPurchase = ItemName::CROWBAR;
    /// When above 0, the instruction step to move to once the item is bought.
    int contextIndex = -100;
};

/// The hints of one instruction step; a level's list of these is indexed by the step.
struct ContextualHints {
    PL_RECORD(ContextualHints, contextInfo, hints)

    /// A note for the authors.
    std::string contextInfo;
    /// Revealed in list order.
    std::vector<Hint> hints;
};
