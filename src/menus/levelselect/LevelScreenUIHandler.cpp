/*
 * Keeps the chapter panels in place by gliding each one, every frame, toward one of two authored x
 * positions, chosen by whether a panel before it is open. The state is read afresh from the
 * chapters in Update, so layout, scroll bar and the panel after the last chapter follow without
 * being notified. OnEnable closes everything and lights one highlight, but only beyond a small
 * amount of progress.
 */
#include "menus/levelselect/LevelScreenUIHandler.h"

#include <algorithm>
#include <cstdint>

#include "game_core/state/PreferenceManager.h"
#include "menus/levelselect/ChapterExpansionHandler.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(LevelScreenUIHandler)

namespace {
/// The share of the way a panel glides toward its place each frame.
constexpr float kLevelScreenGlide = 0.22f;

void GlideTowardX(Transform& t, float x) {
    Vector3 p = t.localPosition();
    // The step shrinks with the distance left: from 0 toward 100 the panel goes to 22, then to
    // 39.16.
    p.x += (x - p.x) * kLevelScreenGlide;
    t.SetLocalPosition(p);
}
}  // namespace

void LevelScreenUIHandler::OnEnable() {
    // Levels opened beyond the first in episodes 1 to 3; summed wide, as stored values may be huge.
    std::int64_t progressed = -3;
    for (int episode = 1; episode <= 3; ++episode) progressed += level_select::UnlockedLevel(episode);
    // Open levels 3, 1 and 1 give 2 and leave the screen as authored; 4, 1 and 1 give 3 and go on.
    if (progressed <= 2) return;
    CompressAllChaps();
    for (const Ref<GameObject>& highlight : chapterSelections)
        if (highlight) highlight->SetActive(false);
    // StoredPosition falls back to entry 0, which an empty list does not have.
    if (chapterSelections.empty()) return;
    const int entry = level_select::StoredPosition(PreferenceManager::GetLastEpisodePlayed(),
                                                   static_cast<int>(chapterSelections.size()), "LastEpPlayed");
    if (const Ref<GameObject>& highlight = chapterSelections[static_cast<std::size_t>(entry)]) highlight->SetActive(true);
}

void LevelScreenUIHandler::CompressAllChaps() {
    GameObject* content = nullptr;
    for (const Ref<ChapterExpansionHandler>& chapter : newChapters) {
        if (!chapter) continue;
        chapter->toggleCompress = true;
        chapter->currentTime = 0;
        chapter->ChapterCompress(*chapter);
        // The first chapter that has content supplies it, and a single scroll serves them all.
        if (!content) content = chapter->scrollerContent.get();
    }
    if (content) platform::Tween::LocalMoveTo(content->transform(), platform::Tween::Axis::X, 0.0f, 0.3f);
}

void LevelScreenUIHandler::Update() {
    for (const Ref<ChapterExpansionHandler>& chapter : newChapters) {
        if (!chapter) continue;
        const bool closedLayout =
            std::all_of(chapter->previousChapter.begin(), chapter->previousChapter.end(), [](const auto& panel) {
                // A missing panel, or one without the component, counts as closed. A chapter with
                // nothing before it therefore always takes its compressed place.
                const auto* before = panel ? panel->template GetComponent<ChapterExpansionHandler>() : nullptr;
                return !before || before->toggleCompress;
            });
        GlideTowardX(chapter->transform(), closedLayout ? chapter->otherChapCompressPos : chapter->otherChapExpandPos);
    }
    allCompressed = std::all_of(newChapters.begin(), newChapters.end(),
                                [](const Ref<ChapterExpansionHandler>& c) { return !c || c->isCompressed; });
    if (comingsoon)
        GlideTowardX(comingsoon->transform(), allCompressed ? comingsoon->otherChapCompressPos
                                                            : comingsoon->otherChapExpandPos);
    if (scrollBar) scrollBar->SetActive(!allCompressed);
    level_select::EnableChapterScroller();
}
