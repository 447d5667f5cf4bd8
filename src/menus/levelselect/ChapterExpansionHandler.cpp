/*
 * Opens and closes chapter panels by tweening their frame and the scroll content while routines
 * resize frame and viewport. A press flips toggleCompress, resets this panel's clock, stops its
 * running routines and then starts the new animation. Opening also closes the open neighbours, and
 * those routines run on the pressed panel, not on the neighbour. The state flags change at once,
 * ahead of the animation, so they tell where a panel is heading and not its present size.
 */
#include "menus/levelselect/ChapterExpansionHandler.h"

#include "game_core/state/Constant.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(ChapterExpansionHandler)

void ChapterExpansionHandler::Start() {
    // An authored scrollerContent is kept when the lookup finds nothing.
    if (GameObject* content = level_select::ChapterScrollerContent()) scrollerContent = content;
}

void ChapterExpansionHandler::ScrollContentTo(float x) {
    if (scrollerContent)
        platform::Tween::LocalMoveTo(scrollerContent->transform(), platform::Tween::Axis::X, x, 0.3f);
}

void ChapterExpansionHandler::ChapterCompression(int index) {
    level_select::ClickSound();
    Constant::LogDesignEvent("MainMenu:LevelScreen:ChapterPressed:" + std::to_string(index));
    // The size routines run only while the clock is at most 0.5, so without this reset a second
    // press would change sprites and flags but no sizes.
    currentTime = 0;
    toggleCompress = !toggleCompress;
    // An unfinished opening has to stop before a closing starts, or both would resize the same
    // frame toward opposite targets.
    StopAllCoroutines();
    if (toggleCompress) {
        ChapterCompress(*this);
        ScrollContentTo(0);
    } else {
        ChapterExpand(*this);
        ScrollContentTo(scrollerContentPos);
    }
}

void ChapterExpansionHandler::ExpandChp2OnPlay() {
    currentTime = 0;
    // Set outright instead of flipped, so the chapter ends open whatever its state was, and the
    // next header press closes it.
    toggleCompress = false;
    StopAllCoroutines();
    ChapterExpand(*this);
    ScrollContentTo(-206.55f);
}

void ChapterExpansionHandler::ChapterExpand(ChapterExpansionHandler& chapter) {
    chapter.isCompressed = false;
    if (chapter.closedArrow) chapter.closedArrow->SetActive(false);
    if (chapter.chapBG) chapter.chapBG->overrideSprite = openedChapSprite;
    if (chapter.outline) platform::Tween::LocalMoveTo(chapter.outline->transform(), chapter.outlineOpenPos, 0.2f);
    StartCoroutine(OpenSize(Ref<ChapterExpansionHandler>(&chapter)));
    // At most one chapter is open: the open neighbours close.
    for (const auto* list : {&chapter.nextChapter, &chapter.previousChapter})
        for (const Ref<platform::RectTransform>& panel : *list) {
            auto* other = panel ? panel->GetComponent<ChapterExpansionHandler>() : nullptr;
            // Panels already closed are skipped: another CloseSize for them would change nothing
            // visible but would still advance the shared clock.
            if (!other || other == &chapter || other->isCompressed) continue;
            ChapterCompress(*other);
            // Keeps the neighbour's toggle in step with its closed look; left at false, its next
            // header press would flip it to true and close it again instead of opening it.
            other->toggleCompress = true;
        }
}

void ChapterExpansionHandler::ChapterCompress(ChapterExpansionHandler& chapter) {
    chapter.isCompressed = true;
    if (chapter.closedArrow) chapter.closedArrow->SetActive(true);
    if (chapter.chapBG) chapter.chapBG->overrideSprite = closedChapSprite;
    if (chapter.outline) platform::Tween::LocalMoveTo(chapter.outline->transform(), chapter.outlineClosedPos, 0.22f);
    StartCoroutine(CloseSize(Ref<ChapterExpansionHandler>(&chapter)));
}

Routine ChapterExpansionHandler::OpenSize(Ref<ChapterExpansionHandler> chapter) {
    // Each step starts from the size reached, so it closes in fast and lands once the factor is 1.
    while (chapter && chapter->currentTime <= 0.5f) {
        chapter->currentTime += Time::deltaTime();
        // Maps the half second to a factor of 0 to 1: at 0.25 s it is 0.5, which covers half of
        // the gap still left. The plain normalizedTime read below is the same field, since both
        // callers of ChapterExpand pass the panel itself.
        chapter->normalizedTime = chapter->currentTime * 2;
        if (chapter->outline)
            chapter->outline->sizeDelta =
                level_select::LerpSize(chapter->outline->sizeDelta, chapter->outlineOpenRect, normalizedTime);
        if (chapter->viewPort)
            chapter->viewPort->sizeDelta =
                level_select::LerpSize(chapter->viewPort->sizeDelta, Vector2{-chapter->viewportOpen, 0.0f}, normalizedTime);
        co_await NextFrame{};
    }
}

Routine ChapterExpansionHandler::CloseSize(Ref<ChapterExpansionHandler> chapter) {
    // The clock is this panel's: closing neighbours in the same action speeds it.
    while (chapter && currentTime <= 0.5f) {
        // Each running routine adds the frame time to the one clock, so an opening with one
        // closing neighbour advances it twice a frame and reaches 0.5 after about 0.25 s.
        currentTime += Time::deltaTime();
        normalizedTime = currentTime * 2;
        if (chapter->outline)
            chapter->outline->sizeDelta =
                level_select::LerpSize(chapter->outline->sizeDelta, chapter->outlineClosedRect, normalizedTime);
        if (chapter->viewPort)
            chapter->viewPort->sizeDelta =
                level_select::LerpSize(chapter->viewPort->sizeDelta, Vector2{-chapter->viewportClosed, 0.0f}, normalizedTime);
        co_await NextFrame{};
    }
}
