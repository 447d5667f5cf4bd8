/*
 * Builds the strip of pages and the row of dots, then keeps strip, caption, buttons and dots in
 * step. CurrentPage is the page asked for: jumps, dot presses and auto play change it, and the
 * strip is moved to match. OnScroll works the other way, reading the strip's position to choose
 * the caption, the buttons and the lit dot. Auto play is a routine that starts a scroll routine
 * for each page and shares CurrentPage and AutoPlayDelay with the jump methods. The pages must be
 * built and Start_Scroll_RectPosition read before OnScroll, which depends on both.
 */
#include "menus/story/Paging.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

PL_REGISTER(Paging)

namespace {
/// Seconds the caption of a page takes to type, whatever its record says.
constexpr float kPagingTypingSeconds = 3.0f;
/// Spacing of the page dots in their holder.
constexpr float kPagingDotSpacing = 40.0f;
const Color kPagingDotGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kPagingDotWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void Paging::Awake() {
    if (story) DontDestroyOnLoad(story.get());
}

void Paging::Start() {
    CurrentPage = 0;
    // Saved before auto play starts, because the countdown uses up AutoPlayDelay itself.
    saveDelay = AutoPlayDelay;
    ImagePage.clear();
    Buttons.clear();
    SizeStrip();
    BuildPages();
    Start_Scroll_RectPosition = StripX();
    OnScroll();
    if (Auto_Play) autoPlay_ = StartCoroutine(AutoPlay());
}

float Paging::PageWidth() const { return PageWith ? PageWith->rect().width : 0.0f; }

float Paging::StripX() const { return Scroll_Rect ? Scroll_Rect->anchoredPosition().x : 0.0f; }

void Paging::SizeStrip() {
    if (Scroll_Rect) Scroll_Rect->sizeDelta.x = PageWidth() * static_cast<float>(Pages);
}

// Appends to ImagePage and Buttons without clearing them, so callers empty both first; only
// dialogues is cleared here.
void Paging::BuildPages() {
    dialogues.clear();
    const float width = PageWidth();
    for (int i = 0; i < Pages; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (GameObject* page = Scroll_Rect ? world().Instantiate(DummyImage.path, &Scroll_Rect->transform()) : nullptr) {
            page->SetName("Page" + std::to_string(i + 1));
            page->transform().SetLocalScale({1, 1, 1});
            // The strip lays its pages out side by side, one page width apart.
            if (auto* rect = page->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({width * i, 0});
            else page->transform().SetLocalPosition({width * i, 0, 0});
            if (auto* image = page->GetComponent<platform::Image>()) {
                if (isTesting) image->color = Color{Random::value(), Random::value(), Random::value(), 1.0f};
                else if (at < StoryImages.size()) image->sprite = StoryImages[at];
                ImagePage.emplace_back(image);
            }
        }
        DialoguePair pair;
        pair.dialogueText = refObj;
        if (at < dialogue.size()) pair.dialogue = dialogue[at];
        else platform::Log::Warning("Paging: page " + std::to_string(i + 1) + " has no line");
        // Added even when the page object or its line is missing, so that dialogues stays indexed
        // by page.
        dialogues.push_back(pair);

        // The dot made first stands for the last page: the dot named k is page k.
        const int number = Pages - i;
        if (GameObject* dot = Button_Rect ? world().Instantiate(DummyToggleButton.path, &Button_Rect->transform()) : nullptr) {
            dot->SetName(std::to_string(number));
            dot->transform().SetLocalScale({1, 1, 1});
            // Centres the row on the holder: with 5 pages, dot 1 sits at 40 * (0 - 2) = -80, dot 3
            // at 0 and dot 5 at 80.
            dot->transform().SetLocalPosition(
                {kPagingDotSpacing * (static_cast<float>(number - 1) - static_cast<float>(Pages - 1) / 2), 0, 0});
            Buttons.emplace_back(dot->GetComponent<platform::Button>());
        }
    }
}

void Paging::OnScroll() {
    const float width = PageWidth();
    lastPosition = p;
    // With pages 800 wide and a start at 0, a strip at -1000 gives p = 1.25, which is cut to page
    // 1. A zero width gives page 0 instead of a division by zero.
    p = width > 0 ? std::fabs(StripX() - Start_Scroll_RectPosition) / width : 0.0f;
    const int page = static_cast<int>(p);
    // Movement within one page leaves the typing alone, and a position beyond the last page has no
    // record to show.
    if (page != currentDialogue && page >= 0 && page < static_cast<int>(dialogues.size())) {
        currentDialogue = page;
        const DialoguePair& pair = dialogues[static_cast<std::size_t>(page)];
        if (pair.dialogueText) pair.dialogueText->text.clear();
        // The old typing is stopped first, since every page types into the same label.
        if (textRoutine) StopCoroutine(textRoutine);
        textRoutine = StartCoroutine(
            Pranklore_5::UtilityMethods::TypeProceduralText(pair.dialogueText, pair.dialogue, kPagingTypingSeconds));
    }
    const bool last = Pages == page + 1;
    ShowIfPresent(nextPageBtn, !last);
    ShowIfPresent(continueBtn, last);
    HighlightDot(page);
}

void Paging::HighlightDot(int page) {
    for (const Ref<platform::Button>& dot : Buttons)
        if (dot && dot->image()) dot->image()->color = kPagingDotGrey;
    // Dots are stored last page first: with 5 pages, page 1 is at index 5 - 2 = 3, the dot named
    // "2".
    const int at = Pages - (page + 1);
    if (at >= 0 && at < static_cast<int>(Buttons.size())) {
        const Ref<platform::Button>& dot = Buttons[static_cast<std::size_t>(at)];
        if (dot && dot->image()) dot->image()->color = kPagingDotWhite;
    }
}

void Paging::SetRectPositionByPage() {
    if (!Scroll_Rect) return;
    // Past the auto play's end CurrentPage reads one beyond the last page, where the strip
    // holds nothing: the last page stays shown instead.
    const int page = std::clamp(CurrentPage, 0, std::max(Pages - 1, 0));
    Scroll_Rect->SetAnchoredPosition({-PageWidth() * static_cast<float>(page), 0});
}

void Paging::JumpToNextPage() {
    if (CurrentPage < Pages) {
        ++CurrentPage;
        if (CurrentPage == Pages) CurrentPage = 0;
    }
    // Refills the countdown that a running auto play is waiting on, so the new page gets its full
    // time.
    AutoPlayDelay = saveDelay;
    SetRectPositionByPage();
    if (PageWith)
        if (auto* view = PageWith->GetComponent<platform::ScrollRect>()) view->StopMovement();
}

void Paging::JumpToPreviousPage() {
    CurrentPage = std::max(0, CurrentPage - 1);
    AutoPlayDelay = saveDelay;
    SetRectPositionByPage();
    if (PageWith)
        if (auto* view = PageWith->GetComponent<platform::ScrollRect>()) view->StopMovement();
}

void Paging::JumpToFirstPage() {
    SetRectPositionByPage();
    if (Auto_Replay) {
        if (autoPlay_) StopCoroutine(autoPlay_);
        autoPlay_ = StartCoroutine(AutoPlay());
    }
}

void Paging::SetButtons(std::string name) {
    int k = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), k);
    // The whole name must be a number from 1 to Pages: "3" selects CurrentPage 2, while "3a", "0"
    // and an empty name are logged and change nothing.
    if (error != std::errc{} || end != name.data() + name.size() || k < 1 || k > Pages) {
        platform::Log::Error("Paging: the dot \"" + name + "\" names no page of " + std::to_string(Pages));
        return;
    }
    // A scroll still running would go on moving the strip after the jump.
    StopPageScroll();
    HighlightDot(k - 1);
    CurrentPage = k - 1;
    isButtonPress = true;
    SetRectPositionByPage();
}

void Paging::StartAgain() {
    Auto_Play = true;
    // The earlier run is stopped first, as two runs would both count down AutoPlayDelay and
    // advance CurrentPage.
    if (autoPlay_) StopCoroutine(autoPlay_);
    autoPlay_ = StartCoroutine(AutoPlay());
}

void Paging::ResetAll() {
    ImagePage.clear();
    Buttons.clear();
    for (const Ref<platform::RectTransform>& holder : {Scroll_Rect, Button_Rect}) {
        if (!holder) continue;
        std::vector<GameObject*> children;
        // The children are gathered before any is destroyed, so the walk by index cannot be upset
        // by changes to the child list.
        for (std::size_t i = 0; i < holder->transform().childCount(); ++i) children.push_back(&holder->transform().GetChild(i)->gameObject());
        for (GameObject* child : children) world().Destroy(child);
    }
    StopPageScroll();
    if (autoPlay_) StopCoroutine(autoPlay_);
    CurrentPage = 0;
    // No page matches -1, so the OnScroll below types the first page's line again even if it was
    // already showing.
    currentDialogue = -1;
    SizeStrip();
    BuildPages();
    if (Scroll_Rect) Scroll_Rect->SetAnchoredPosition({0, Scroll_Rect->anchoredPosition().y});
    Start_Scroll_RectPosition = StripX();
    OnScroll();
    if (Auto_Play) autoPlay_ = StartCoroutine(AutoPlay());
}

void Paging::OnCancelBtn() {
    if (story) world().Destroy(story.get());
}

void Paging::StopPageScroll() {
    if (pageScroll_) StopCoroutine(pageScroll_);
    pageScroll_ = {};
}

Routine Paging::AutoPlay() {
    while (CurrentPage < Pages) {
        StopPageScroll();
        pageScroll_ = StartCoroutine(scrollToPage(-PageWidth() * static_cast<float>(CurrentPage)));
        while (AutoPlayDelay > 0) {
            co_await WaitForSeconds{1.0f};
            AutoPlayDelay -= 1;
        }
        AutoPlayDelay = saveDelay;
        ++CurrentPage;
        // Does not end this loop, which tests only CurrentPage: the last page still gets its
        // scroll and wait. It keeps a later ResetAll from starting auto play again.
        if (CurrentPage == Pages - 1) Auto_Play = false;
    }
}

Routine Paging::scrollToPage(float position) {
    // Only a target further left is scrolled to in steps; for any other, SetRectPositionByPage
    // below places the strip at once.
    if (Scroll_Rect && position < StripX()) {
        while (Scroll_Rect && StripX() > position + 1) {
            co_await WaitForSeconds{MoveTime / 10000.0f};
            // The strip may have gone during the wait, so it is checked again before use.
            if (!Scroll_Rect) break;
            Scroll_Rect->SetAnchoredPosition({StripX() - 100.0f, 0});
        }
    }
    // Steps of 100 can overshoot: for a target of -750 the strip stops at -800, which OnScroll
    // reads as page 1 (800 / 750 = 1.07), and the next call then sets it to exactly -750.
    OnScroll();
    SetRectPositionByPage();
    isButtonPress = false;
}
