/*
 * Drives the input system by hand and checks which interface objects receive the press, drag,
 * release and click. A test names the object under the pointer itself, and the canvas and its
 * groups decide whether that object may be hit. An event with no handler on the hit object goes up
 * to its parents, which is how a strip or a scroll view gets a drag that began on a child. Pointer
 * calls deliver their events at once, while the event system's "over the interface" answer changes
 * only when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

/// Writes down every pointer event it takes, with the pointer's position.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    PL_COMPONENT(PointerLog, Behaviour)
public:
    std::vector<std::string> events;
    // Writes an entry such as "drag 130,50 d30": position, then the horizontal delta, each cut to
    // a whole number. The vertical delta is left out, so a log comparison does not cover it.
    void Note(const char* what, const PointerEventData& d) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                         std::to_string(static_cast<int>(d.position.y)) + " d" +
                         std::to_string(static_cast<int>(d.delta.x)));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
};
PL_REGISTER(PointerLog)

namespace {

struct Pointer : ::testing::Test {
    // Must stay above canvas, whose initialiser uses it.
    TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    void SetUp() override { canvas->AddComponent<Canvas>(); }
    // Calls in a row rely on getting the same system back, since it holds the press between them.
    InputSystem& input() { return w->GetOrAddSystem<InputSystem>(); }
};

TEST_F(Pointer, ADragIsDeliveredWithThePointerPositionsToTheObjectItBeganOn) {
    GameObject* strip = w->CreateGameObject("Strip", &canvas->transform());
    auto* log = strip->AddComponent<PointerLog>();
    GameObject* page = w->CreateGameObject("Page", &strip->transform());  // pressed: the event goes up to its parent

    input().PointerDown({100, 50}, page);
    // The first move after the press yields two events, begin and drag, with the same position and
    // the same delta of 130 - 100 = 30.
    input().PointerMove({130, 50});
    // The delta counts from the previous move, not from the press: 180 - 130 = 50.
    input().PointerMove({180, 60});
    input().PointerUp();
    // The release brings no movement, hence d0, and the up arrives before the end of the drag.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down 100,50 d0", "begin 130,50 d30", "drag 130,50 d30",
                                                     "drag 180,60 d50", "up 180,60 d0", "end 180,60 d0"}));
}

TEST(PointerTaps, ATapReachesAButtonOnlyWhereThePointerCanHitIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject& canvas, Button& button)> setUp;
        // hit is whether the press arrives, clicks whether the tap counts as a click. They differ
        // only for a button that is not interactable, which still sees the press.
        bool hit, clicks;
    };
    const Case cases[] = {
        {"plain", [](GameObject&, Button&) {}, true, true},
        {"canvas disabled", [](GameObject& c, Button&) { c.GetComponent<Canvas>()->SetEnabled(false); }, false, false},
        {"group blocks no raycasts", [](GameObject& c, Button&) { c.AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         false, false},
        {"not interactable: pressed, but no click", [](GameObject&, Button& b) { b.interactable = false; }, true, false},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a disabled canvas or an added group from reaching the
        // next one.
        TestWorld w;
        GameObject* canvas = w->CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = w->CreateGameObject("Btn", &canvas->transform());
        auto* button = go->AddComponent<Button>();
        int clicks = 0, downs = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->onPointerDown.AddListener([&] { ++downs; });
        // Runs before the tap, so the canvas, group or button already has its changed state when
        // the press is tested.
        c.setUp(*canvas, *button);
        w->GetOrAddSystem<InputSystem>().Tap({10, 10}, go);
        EXPECT_EQ(downs, c.hit ? 1 : 0) << c.name;
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
    }
}

TEST_F(Pointer, DraggingAScrollViewFromAButtonOnItScrollsAndCancelsTheClick) {
    // The scroll view sits on the canvas, two levels above the cell, so the drag has to climb from
    // the cell through the content to reach it.
    auto* view = canvas->AddComponent<ScrollRect>();
    GameObject* content = w->CreateGameObject("Content", &canvas->transform());
    view->content = content->AddComponent<RectTransform>();
    GameObject* go = w->CreateGameObject("Cell", &content->transform());
    auto* cell = go->AddComponent<Button>();
    int clicks = 0, ups = 0;
    cell->onClick.AddListener([&] { ++clicks; });
    cell->onPointerUp.AddListener([&] { ++ups; });

    // Leaves only the horizontal part of the coming move: x changes by 460 - 500 = -40, and the 20
    // in y is dropped.
    view->vertical = false;
    input().PointerDown({500, 300}, go);
    input().PointerMove({460, 320});
    EXPECT_EQ(ups, 1) << "the drag went to the scroll view, so the button let go";
    // The button already had its up when the drag began, so the real release must add neither a
    // second up nor a click.
    input().PointerUp();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(view->content->anchoredPosition(), (Vector2{-40, 0})) << "horizontal only";

    // Shows that the cancelled click belonged to that one press and does not linger on the button.
    input().Tap({500, 300}, go);
    EXPECT_EQ(clicks, 1) << "without a drag the same press clicks";
}

TEST_F(Pointer, ThePointerIsOverTheInterfaceFromThePressFrameThroughTheReleaseFrame) {
    GameObject* tray = w->CreateGameObject("Tray", &canvas->transform());
    EventSystem& events = w->GetOrAddSystem<EventSystem>();

    input().PointerDown({5, 5}, tray);
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "not before the frame that sees the press";
    w.Frame();
    EXPECT_TRUE(events.IsPointerOverGameObject());
    // The answer stays true for the frame that handles the release and drops in the one after it,
    // so code run in the release frame can still tell that the pointer was on the interface.
    input().PointerUp();
    w.Frame();
    EXPECT_TRUE(events.IsPointerOverGameObject()) << "the release frame still is";
    w.Frame();
    EXPECT_FALSE(events.IsPointerOverGameObject());

    // No object is given, so the press hits nothing in the interface and the answer stays false
    // even with the pointer held down.
    input().PointerDown({5, 5});  // on the world
    w.Frame();
    EXPECT_FALSE(events.IsPointerOverGameObject());
    input().PointerUp();
    // Disabled between the release and the next press, so the press on the tray is judged against
    // a canvas that is already off.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    input().PointerDown({5, 5}, tray);
    w.Frame(2);
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "a hidden canvas is not hit";
}

}  // namespace
