#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemRecords.h"
#include "player/variants/LevelBasedItemCollection.h"

namespace platform {
struct RuleFinding;
}

namespace Pranklore_5 {

/// A level item that can be taken only while a protective item shows in the hands; without
/// it the player's state changes and the item stays where it is.
class DependancyBasedItemCollection : public LevelBasedItemCollection {
    PL_COMPONENT(DependancyBasedItemCollection, LevelBasedItemCollection)
    PL_FIELDS(dependencyObject)

    /// The kind the hands must show, and the state the player gets without it.
    dependancyToCollectItem dependencyObject;

    void OnInteraction() override;
    /// The player's state becomes `dependencyObject.changePlayerState`.
    virtual void OnDependencyNotMet();
    /// The collect.
    virtual void OnDependencyMet();
    /// Taken from the stock without the required item shown: `isEffected` set and the state changes.
    void CheckStateForItem(bool& isEffected);

    static void CheckAuthoredValues(const platform::Component& component,
                                    std::vector<platform::RuleFinding>& findings);

protected:
    /// The hands show the required kind.
    bool DependencyShown() const;
};

}  // namespace Pranklore_5
