/*
 * Animates one panel of a linked chain together with the neighbours it displaces. A header press
 * flips toggleCompress and leads to ChapterExpand or ChapterCompress, which set the state, swap
 * the background and start the position tweens, while OpenSize and CloseSize resize the outline
 * and viewport frame by frame. Both directions take the panel to change as an argument, because an
 * opening panel also closes its neighbours, using its own sprites and coroutines.
 */
#include "menus/levelselect/ChapterExpansionHandlerSingle.h"

#include <unordered_set>

#include "game_core/state/Constant.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(ChapterExpansionHandlerSingle)

namespace {
/// How far a closing panel moves the ones after it back.
constexpr float kChapterSingleClosedShift = 869.58795f;
}  // namespace

void ChapterExpansionHandlerSingle::Start() {
    // Without content the field keeps its value, and ScrollContentTo does nothing while it is
    // null.
    if (GameObject* content = level_select::ChapterScrollerContent()) scrollerContent = content;
}

ChapterExpansionHandlerSingle* ChapterExpansionHandlerSingle::PanelOf(const Ref<platform::RectTransform>& link) {
    return link ? link->GetComponent<ChapterExpansionHandlerSingle>() : nullptr;
}

void ChapterExpansionHandlerSingle::ScrollContentTo(float x) {
    if (scrollerContent)
        platform::Tween::LocalMoveTo(scrollerContent->transform(), platform::Tween::Axis::X, x, 0.3f);
}

void ChapterExpansionHandlerSingle::ChapterCompression(int index) {
    level_select::ClickSound();
    Constant::LogDesignEvent("MainMenu:LevelScreen:ChapterPressed:" + std::to_string(index));
    // OpenSize and CloseSize run only while this is at most 0.5, so a finished resize would block
    // the next one without the reset.
    currentTime = 0;
    toggleCompress = !toggleCompress;
    // Ends a resize still under way, which would otherwise pull the sizes against the new one.
    StopAllCoroutines();
    if (toggleCompress) {
        ChapterCompress(*this);
        ScrollContentTo(0);
        return;
    }
    ChapterExpand(*this);
    // A chapter number other than 1 to 3 opens its panel but leaves the content where it is.
    switch (index) {
        case 1: ScrollContentTo(0); break;
        case 2: ScrollContentTo(-206.55f); break;
        case 3: ScrollContentTo(-572.207f); break;
        default: break;
    }
}

void ChapterExpansionHandlerSingle::ChapterExpand(ChapterExpansionHandlerSingle& chapter) {
    chapter.isCompressed = false;
    if (chapter.chapBG) chapter.chapBG->overrideSprite = openedChapSprite;
    if (chapter.outline) platform::Tween::LocalMoveTo(chapter.outline->transform(), chapter.outlineOpenPos, 0.2f);
    StartCoroutine(OpenSize(Ref<ChapterExpansionHandlerSingle>(&chapter)));
    // Forward along the chain; a chain authored into a loop is walked once.
    std::unordered_set<const ChapterExpansionHandlerSingle*> seen{&chapter};
    for (auto* next = PanelOf(chapter.nextChapter); next && seen.insert(next).second; next = PanelOf(next->nextChapter)) {
        // The target is an authored absolute x, so the move comes out the same whether or not the
        // panel was already shifted.
        platform::Tween::LocalMoveTo(next->transform(), platform::Tween::Axis::X, next->otherChapExpandPos, 0.2f);
        if (!next->isCompressed) {
            ChapterCompress(*next);
            // The panel was closed without a press of its own; the flag is set here so that its
            // next press opens it.
            next->toggleCompress = true;
        }
    }
    // Backward only the direct neighbour is closed, and nothing before this panel is moved.
    if (auto* previous = PanelOf(chapter.previousChapter); previous && previous != &chapter && !previous->isCompressed) {
        ChapterCompress(*previous);
        previous->toggleCompress = true;
    }
}

void ChapterExpansionHandlerSingle::ChapterCompress(ChapterExpansionHandlerSingle& chapter) {
    chapter.isCompressed = true;
    if (chapter.chapBG) chapter.chapBG->overrideSprite = closedChapSprite;
    if (chapter.outline) platform::Tween::LocalMoveTo(chapter.outline->transform(), chapter.outlineClosedPos, 0.22f);
    StartCoroutine(CloseSize(Ref<ChapterExpansionHandlerSingle>(&chapter)));
    // A neighbour closed by ChapterExpand stops here: the panels after the opening one have just
    // been sent to their open-layout places and must not be shifted back.
    if (&chapter != this) return;
    std::unordered_set<const ChapterExpansionHandlerSingle*> seen{&chapter};
    for (auto* next = PanelOf(chapter.nextChapter); next && seen.insert(next).second; next = PanelOf(next->nextChapter))
        platform::Tween::LocalMoveTo(next->transform(), platform::Tween::Axis::X,
                                     next->transform().localPosition().x - kChapterSingleClosedShift, 0.22f);
}

Routine ChapterExpansionHandlerSingle::OpenSize(Ref<ChapterExpansionHandlerSingle> chapter) {
    // The reference is tested again after each wait, so a panel that goes away between frames ends
    // the loop.
    while (chapter && chapter->currentTime <= 0.5f) {
        chapter->currentTime += Time::deltaTime();
        // Half a second maps to 0..1. The last pass goes beyond it, e.g. 0.49 + 0.02 = 0.51 gives
        // 1.02, which LerpSize clamps to 1, so the sizes land exactly on their targets.
        chapter->normalizedTime = chapter->currentTime * 2;
        if (chapter->outline)
            chapter->outline->sizeDelta =
                level_select::LerpSize(chapter->outline->sizeDelta, chapter->outlineOpenRect, normalizedTime);
        if (chapter->viewPort)
            chapter->viewPort->sizeDelta = level_select::LerpSize(
                chapter->viewPort->sizeDelta, Vector2{-chapter->viewportOpen, 0.0f}, normalizedTime);
        co_await NextFrame{};
    }
}

Routine ChapterExpansionHandlerSingle::CloseSize(Ref<ChapterExpansionHandlerSingle> chapter) {
    while (chapter && currentTime <= 0.5f) {
        currentTime += Time::deltaTime();
        normalizedTime = currentTime * 2;
        // Each step starts from the current size, not from a remembered one, so a close that
        // interrupts an opening carries on from there without a jump.
        if (chapter->outline)
            chapter->outline->sizeDelta =
                level_select::LerpSize(chapter->outline->sizeDelta, chapter->outlineClosedRect, normalizedTime);
        if (chapter->viewPort)
            chapter->viewPort->sizeDelta = level_select::LerpSize(
                chapter->viewPort->sizeDelta, Vector2{-chapter->viewportClosed, 0.0f}, normalizedTime);
        co_await NextFrame{};
    }
}
