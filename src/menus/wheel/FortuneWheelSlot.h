#pragma once

#include "menus/rewards/RewardRecords.h"
#include "platform/ComponentBase.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

/// One prize slot of the fortune wheel: what it shows and the highlight of a win.
class FortuneWheelSlot : public Behaviour {
    PL_COMPONENT(FortuneWheelSlot, Behaviour)
    PL_FIELDS(name, rewardQuantity, rewardThumbnail, selectedImage)

    /// The kind of prize, filled from the wheel's prize list.
    RewardItemNames name = RewardItemNames::Coin;
    /// Reads the quantity followed by "x".
    Ref<platform::Text> rewardQuantity;
    Ref<platform::Image> rewardThumbnail;
    /// The highlight of the won slot; hidden until it wins.
    Ref<GameObject> selectedImage;
};
