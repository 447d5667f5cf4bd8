#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// The teaser scene's prop store panel. Nothing in the scene opens it; its coin label follows the
/// balance all the same.
class TeaserStoreManager : public Behaviour {
    PL_COMPONENT(TeaserStoreManager, Behaviour)
    PL_FIELDS(coinsValue)

    /// The coin label.
    Ref<platform::Text> coinsValue;

    /// Writes the cached coin balance into the label.
    void UpdateCoinsValue();

    /// The store panel of the scene's controller, if there is one.
    static TeaserStoreManager* OfScene();
};
