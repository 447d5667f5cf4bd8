#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class ChapterExpansionHandler;

/// Lays the chapter panels out each frame, beside the open one or closed up, and closes them all
/// on entry once the player has got past the first levels.
class LevelScreenUIHandler : public Behaviour {
    PL_COMPONENT(LevelScreenUIHandler, Behaviour)
    PL_FIELDS(scrollBar, chapterSelections, comingsoon, newChapters)
    PL_METHODS(CompressAllChaps)

    /// Shown while some chapter is open.
    Ref<GameObject> scrollBar;
    /// One highlight per episode, in the order 1, 2, 3, 0.
    std::vector<Ref<GameObject>> chapterSelections;
    /// Every chapter shows closed; written each frame.
    bool allCompressed = false;
    /// The panel after the last chapter.
    Ref<ChapterExpansionHandler> comingsoon;
    /// The chapters in order.
    std::vector<Ref<ChapterExpansionHandler>> newChapters;

    /// Closes every chapter and scrolls the content back to its start.
    void CompressAllChaps();

    void OnEnable() override;
    void Update() override;
};
