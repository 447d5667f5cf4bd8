#pragma once

#include <vector>

#include "menus/uianim/UiAnimRecords.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

/// A chapter panel of the chapter screen's accordion: pressing its header opens it (its level
/// tiles show) or closes it to its header; opening one closes the open panels among its
/// neighbours. The panel pressed runs every routine of the action.
class ChapterExpansionHandler : public Behaviour {
    PL_COMPONENT(ChapterExpansionHandler, Behaviour)
    PL_FIELDS(closedArrow, isLastChap, isCompressed, otherChapExpandPos, otherChapCompressPos, chapBG,
              closedChapSprite, openedChapSprite, nextChapter, previousChapter, viewPort, outline, viewportClosed,
              viewportOpen, outlineClosedPos, outlineClosedRect, outlineOpenPos, outlineOpenRect, toggleCompress,
              currentParam_, scrollerContent, scrollerContentPos)
    PL_METHODS(ChapterCompression, ExpandChp2OnPlay)

    /// Shown while the chapter is closed.
    Ref<GameObject> closedArrow;
    /// Authored; not read.
    bool isLastChap = false;
    /// The panel shows closed.
    bool isCompressed = false;
    /// Local x while an earlier chapter is open.
    float otherChapExpandPos = 0;
    /// Local x while every earlier chapter is closed.
    float otherChapCompressPos = 0;
    /// The background; its override sprite shows the state.
    Ref<platform::Image> chapBG;
    platform::Sprite closedChapSprite, openedChapSprite;
    /// The panels after and before this one.
    std::vector<Ref<platform::RectTransform>> nextChapter, previousChapter;
    /// The tiles' viewport.
    Ref<platform::RectTransform> viewPort;
    /// The panel's frame.
    Ref<platform::RectTransform> outline;
    /// The viewport's size x is minus this when closed.
    float viewportClosed = 865;
    /// ... and minus this when open.
    float viewportOpen = 31;
    Vector3 outlineClosedPos{169.5f, -3.0f, 0.0f};
    Vector2 outlineClosedRect{293.9f, 416.0f};
    Vector3 outlineOpenPos{604.9f, -3.0f, 0.0f};
    Vector2 outlineOpenRect{1164.7f, 416.0f};
    /// Seconds into the size animation.
    float currentTime = 0;
    /// currentTime × 2.
    float normalizedTime = 0;
    /// The chapter is toggled closed (what the player asked for); false is open.
    bool toggleCompress = false;
    /// Not read.
    TransitionParams currentParam_;
    /// The chapter scroll view's content, found from the menu when the scene starts.
    Ref<GameObject> scrollerContent;
    /// Content local x that shows this chapter open.
    float scrollerContentPos = 0;

    /// The header's press (`index` the chapter number): opens or closes the chapter.
    void ChapterCompression(int index);
    /// Opens this chapter and scrolls the content to local x -206.55.
    void ExpandChp2OnPlay();
    /// Opens `chapter`, closing the open panels among its neighbours, with this panel's sprites and clock.
    void ChapterExpand(ChapterExpansionHandler& chapter);
    /// Closes `chapter` with this panel's sprites and clock.
    void ChapterCompress(ChapterExpansionHandler& chapter);

    void Start() override;

private:
    void ScrollContentTo(float x);
    Routine OpenSize(Ref<ChapterExpansionHandler> chapter);
    Routine CloseSize(Ref<ChapterExpansionHandler> chapter);
};
