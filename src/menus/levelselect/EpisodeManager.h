#pragma once

#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}  // namespace platform

/// The episode screen: easy, medium and hard groups, the medium and hard ones opening with
/// episode 1's progress, and the coin balance.
class EpisodeManager : public Behaviour {
    PL_COMPONENT(EpisodeManager, Behaviour)
    PL_FIELDS(episodes, episodeMenu, lockedHard, lockedMedium, CoinsValueInEpisodeScreen)
    PL_METHODS(ShowEasyEpisodes, ShowMediumEpisodes, ShowHardEpisodes, BackButtonEasyEpisodes,
               BackButtonMediumEpisodes, BackButtonHardEpisodes, animateEpisodes)

    /// Set when the scene starts; read by no one.
    inline static Ref<EpisodeManager> Instance;

    /// [0] the easy group, [1] medium, [2] hard, [3] a fourth screen the group buttons hide.
    std::vector<Ref<GameObject>> episodes;
    /// The group choice.
    Ref<GameObject> episodeMenu;
    /// Authored; not read.
    Ref<GameObject> lockedHard, lockedMedium;
    /// The coin balance.
    Ref<platform::Text> CoinsValueInEpisodeScreen;

    void ShowEasyEpisodes();
    /// Opens once level 6 of episode 1 is open.
    void ShowMediumEpisodes();
    /// Opens once level 11 of episode 1 is open.
    void ShowHardEpisodes();
    void BackButtonEasyEpisodes();
    void BackButtonMediumEpisodes();
    void BackButtonHardEpisodes();
    /// Slides the groups in one after another; nothing starts it.
    Routine animateEpisodes();

    void Start() override;
    void OnEnable() override;

private:
    /// Shows group `n` alone and hides the group choice.
    void ShowGroup(std::size_t n);
    /// Hides group `n` and shows the group choice.
    void BackFromGroup(std::size_t n);
};
