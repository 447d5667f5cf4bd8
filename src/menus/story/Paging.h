#pragma once

#include <string>
#include <vector>

#include "menus/story/StoryRecords.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

/// The story board's page strip: pictures side by side, one page width apart, a row of page
/// dots, a next button (a continue button on the last page), auto play and one caption that
/// types each page's line.
class Paging : public Behaviour {
    PL_COMPONENT(Paging, Behaviour)
    PL_FIELDS(MoveTime, isTesting, Auto_Play, Auto_Replay, AutoPlayDelay, Pages, StoryImages, refObj, dialogues,
              dialogue, currentDialogue, story, nextPageBtn, continueBtn, PageWith, Scroll_Rect, Button_Rect,
              DummyImage, DummyToggleButton, Start_Scroll_RectPosition, CurrentPage, saveDelay, p, lastPosition,
              isButtonPress)
    PL_METHODS(OnScroll, JumpToNextPage, JumpToPreviousPage, JumpToFirstPage, SetButtons, StartAgain, ResetAll,
               OnCancelBtn)

    /// Pace of the page scroll: it waits MoveTime / 10000 s between steps of 100 units. [Limit: >= 0]
    float MoveTime = 1;
    /// Pages get random colours instead of pictures.
    bool isTesting = false;
    /// Play the pages by themselves; cleared when the last page is reached.
    bool Auto_Play = false;
    /// JumpToFirstPage restarts the auto play.
    bool Auto_Replay = false;
    /// Seconds a page stays in auto play, counted down in whole seconds.
    float AutoPlayDelay = 3;
    /// Number of pages. [Limit: >= 1]
    int Pages = 1;
    /// One picture per page.
    std::vector<platform::Sprite> StoryImages;
    /// The shared caption.
    Ref<platform::Text> refObj;
    /// One caption record per page, filled when the pages are built.
    std::vector<DialoguePair> dialogues;
    /// One line per page.
    std::vector<std::string> dialogue;
    /// The page whose line is typed now; -1 before the first.
    int currentDialogue = -1;
    /// The whole story board: kept across scene loads until OnCancelBtn.
    Ref<GameObject> story;
    Ref<GameObject> nextPageBtn, continueBtn;
    /// One page's frame (its width is the page width); it carries the scroll view.
    Ref<platform::RectTransform> PageWith;
    /// The strip holding the pages side by side.
    Ref<platform::RectTransform> Scroll_Rect;
    /// The holder of the page dots.
    Ref<platform::RectTransform> Button_Rect;
    /// One page picture (an Image), and one page dot (a Button with an Image and a ButtonAction).
    TemplateRef DummyImage, DummyToggleButton;
    /// The pictures and dots made, the dots in the order they were made.
    std::vector<Ref<platform::Image>> ImagePage;
    std::vector<Ref<platform::Button>> Buttons;
    /// The strip's x at page 0.
    float Start_Scroll_RectPosition = 0;
    /// 0-based current page.
    int CurrentPage = 0;
    /// AutoPlayDelay as authored, restored after each page.
    float saveDelay = 0;
    /// The fractional page the strip stands at, and the one before.
    float p = 0;
    float lastPosition = 0;
    /// A dot press is being served; cleared when a page scroll ends.
    bool isButtonPress = false;
    /// The caption typing in progress.
    RoutineHandle textRoutine;

    /// The caption, the buttons and the dots follow the strip's position.
    void OnScroll();
    /// The next page, from the last back to the first.
    void JumpToNextPage();
    /// The previous page, not below the first.
    void JumpToPreviousPage();
    /// Places the strip at CurrentPage; with Auto_Replay the auto play starts again.
    void JumpToFirstPage();
    /// The page of the dot named `name` (a page number from 1).
    void SetButtons(std::string name);
    void StartAgain();
    /// Builds the pages again from scratch.
    void ResetAll();
    /// Removes the story board.
    void OnCancelBtn();

    void Awake() override;
    void Start() override;

private:
    float PageWidth() const;
    float StripX() const;
    void SizeStrip();
    void BuildPages();
    void SetRectPositionByPage();
    void HighlightDot(int page);
    void StopPageScroll();
    Routine AutoPlay();
    Routine scrollToPage(float position);

    RoutineHandle autoPlay_, pageScroll_;
};
