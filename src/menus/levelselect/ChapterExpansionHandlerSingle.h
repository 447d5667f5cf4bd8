#pragma once

#include "menus/uianim/UiAnimRecords.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

/// A chapter panel chained to one neighbour on each side, laid out by its own tweens: opening it
/// moves the panels after it out of the way and closes the open ones; closing it moves them back.
class ChapterExpansionHandlerSingle : public Behaviour {
    PL_COMPONENT(ChapterExpansionHandlerSingle, Behaviour)
    PL_FIELDS(isLastChap, isCompressed, otherChapExpandPos, otherChapCompressPos, chapBG, closedChapSprite,
              openedChapSprite, nextChapter, previousChapter, viewPort, outline, viewportClosed, viewportOpen,
              outlineClosedPos, outlineClosedRect, outlineOpenPos, outlineOpenRect, toggleCompress, currentParam_,
              scrollerContent, scrollerContentPos)
    PL_METHODS(ChapterCompression)

    /// Authored; not read.
    bool isLastChap = false;
    /// The panel shows closed.
    bool isCompressed = false;
    /// Local x while an earlier chapter is open.
    float otherChapExpandPos = 0;
    /// Authored; its own tweens lay the chain out.
    float otherChapCompressPos = 0;
    /// The background; its override sprite shows the state.
    Ref<platform::Image> chapBG;
    platform::Sprite closedChapSprite, openedChapSprite;
    /// The panels after and before this one in the chain.
    Ref<platform::RectTransform> nextChapter, previousChapter;
    Ref<platform::RectTransform> viewPort;
    Ref<platform::RectTransform> outline;
    float viewportClosed = 865;
    float viewportOpen = 31;
    Vector3 outlineClosedPos{169.5f, -3.0f, 0.0f};
    Vector2 outlineClosedRect{293.9f, 416.0f};
    Vector3 outlineOpenPos{604.9f, -3.0f, 0.0f};
    Vector2 outlineOpenRect{1164.7f, 416.0f};
    float currentTime = 0;
    float normalizedTime = 0;
    /// The chapter is toggled closed; false is open.
    bool toggleCompress = false;
    /// Not read.
    TransitionParams currentParam_;
    /// The chapter scroll view's content, found from the menu when the scene starts.
    Ref<GameObject> scrollerContent;
    /// Authored; the chapter number says where the content goes.
    float scrollerContentPos = 0;

    /// The header's press (`index` the chapter number): opens or closes the chapter.
    void ChapterCompression(int index);
    void ChapterExpand(ChapterExpansionHandlerSingle& chapter);
    void ChapterCompress(ChapterExpansionHandlerSingle& chapter);

    void Start() override;

private:
    /// The panel of a chain link, or null.
    static ChapterExpansionHandlerSingle* PanelOf(const Ref<platform::RectTransform>& link);
    void ScrollContentTo(float x);
    Routine OpenSize(Ref<ChapterExpansionHandlerSingle> chapter);
    Routine CloseSize(Ref<ChapterExpansionHandlerSingle> chapter);
};
