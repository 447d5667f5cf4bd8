#pragma once

#include <string>

#include "platform/ComponentBase.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

/// A campaign card: texts and pictures set in the scene, and a button that loads the scene at
/// build index 2. Nothing reads the texts or the campaign id.
class OffersPanel : public Behaviour {
    PL_COMPONENT(OffersPanel, Behaviour)
    PL_FIELDS(Title, CompanyName, PrizeValue, City, Info, Image, Featured, CampaignID)
    PL_METHODS(LoadLevel)

    Ref<platform::Text> Title, CompanyName, PrizeValue, City, Info;
    Ref<platform::Image> Image, Featured;
    std::string CampaignID;

    /// The card's button: loads the scene at build index 2 at once.
    void LoadLevel();
};
