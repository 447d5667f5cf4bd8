/*
 * Loads the shipped menu and loading scenes into a real world and steps them frame by frame,
 * reading positions, scales, sprites and animator states to see that the placed animations do
 * their work. The fixture owns the content and the world: Load fills them, One fetches the single
 * component a check is about, and ShowAfresh restarts an animation by enabling its object again.
 * The menu test walks a table of checks and rebuilds fixture and world before each, so a check may
 * move objects or stop time without upsetting the next. The loading test keeps one world and
 * follows it from the loading phase to the moment the time scale reaches 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "menus/story/AnimationController.h"
#include "menus/uianim/AnimateScale.h"
#include "menus/uianim/BottumBar.h"
#include "menus/uianim/CanvasSpriteSeq.h"
#include "menus/uianim/CullingScript.h"
#include "menus/uianim/ImageAnimation.h"
#include "menus/uianim/PlayGIF.h"
#include "menus/uianim/RectMover.h"
#include "menus/uianim/ScaleManagementOfObject.h"
#include "menus/uianim/ScaleToFit.h"
#include "menus/uianim/ScreenSpaceMove.h"
#include "menus/uianim/SelectedButtonAnimation.h"
#include "menus/uianim/SettingPopUpHandler.h"
#include "menus/uianim/ShuffleSprites.h"
#include "menus/uianim/SpriteChanger.h"
#include "menus/uianim/StretchOnEnable.h"
#include "menus/uianim/TransitionScale1.h"
#include "menus/uianim/VideoNotAvailableHandler.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// The shipped menu and loading screen, each placed animation watched doing its work.
class ShippedMenuAnimations : public GameCoreFixture {
public:
    // Replaces the content and the world with new ones, so pointers found in an earlier world are
    // invalid after this call. The one frame stepped at the end lets work that waits for a first
    // frame run before a test looks at the scene.
    void Load(const char* scene) {
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        ASSERT_TRUE(world->LoadSceneNow(scene));
        world->StepFrames(1);
    }
    // The world goes first, so its objects are destroyed while what the base fixture set up still
    // exists. The menu test keeps the same order when it restarts between cases.
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    /// The one component of this type in the scene, shown or not.
    template <typename T>
    T* One() {
        // A function that returns a value can't use ASSERT, so a wrong count is recorded with
        // EXPECT and the call still returns: null when there is none, the first one when there are
        // several. Callers therefore check for null themselves.
        std::vector<T*> all = world->FindObjectsOfType<T>(true);
        EXPECT_EQ(all.size(), 1u) << "one placed";
        return all.empty() ? nullptr : all.front();
    }
    /// Shows the object and everything above it; hides it first so its enable runs now.
    static void ShowAfresh(GameObject& o) {
        // The climb from the object to the root leaves its ancestors switched on as well, so a
        // popup or screen opened this way stays open for the rest of the case.
        o.SetActive(false);
        for (Transform* t = &o.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    }
    // Builds the path from the leaf upwards by putting each parent's name in front: "Logo", then
    // "MenuFrontScreen/Logo", and so on up to "MainMenu/Canvas/MenuFrontScreen/Logo". Comparing it
    // pins an animation to its place in the scene, not just to its existence.
    static std::string Path(const GameObject& o) {
        std::string path = o.name();
        for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
        return path;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

    // Declared before the world, so that by the reverse order of destruction the world would go
    // first even without TearDown.
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

// The check takes the fixture as an argument and captures nothing, because the table is built
// before the world a case runs in exists. The text in what names the case in a failure's trace.
struct Case {
    const char* what;
    std::function<void(ShippedMenuAnimations&)> check;
};

// The checks are lambdas that return nothing, so a failed ASSERT leaves that one check and the
// loop goes on to the next case.
TEST_F(ShippedMenuAnimations, EachMenuAnimationRunsWhereTheMenuPlacesIt) {
    const std::vector<Case> cases = {
        {"the logo slides down to its place after its delay",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* slide = a.One<ImageAnimation>();
             ASSERT_NE(slide, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(slide->gameObject()), "MainMenu/Canvas/MenuFrontScreen/Logo");
             ShippedMenuAnimations::ShowAfresh(slide->gameObject());
             auto* rect = slide->GetComponent<platform::RectTransform>();
             // Read after the object is shown again, so this is the position the slide starts
             // from. The last check of the case compares it with finalPosition: were the two
             // equal, arriving there would prove no movement.
             const Vector2 from = rect->anchoredPosition();
             a.world->StepFrames(6);
             EXPECT_EQ(rect->anchoredPosition(), from) << "still waiting its delay";
             // Six frames fall inside the delay; these sixty more cover the rest of it and the
             // whole slide.
             a.world->StepFrames(60);
             EXPECT_NEAR(rect->anchoredPosition().x, slide->finalPosition.x, 0.01f);
             EXPECT_NEAR(rect->anchoredPosition().y, slide->finalPosition.y, 0.01f);
             EXPECT_NE(from, slide->finalPosition);
         }},
        {"the free-coins button pulses green and white while the game is paused",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* pulse = a.One<TransitionScale1>();
             ASSERT_NE(pulse, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(pulse->gameObject()), "MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton");
             auto* image = pulse->GetComponent<platform::Image>();
             ASSERT_NE(image, nullptr);
             // Time is stopped before the button is enabled, so the pulse has to run from its
             // first frame without scaled time. Stopping it later would let a pulse driven by
             // scaled time get part of the way.
             a.world->SetTimeScale(0);
             ShippedMenuAnimations::ShowAfresh(pulse->gameObject());
             // After 15 frames the pulse is in its first half: sprite One, green (g 1, b 0), and a
             // scale that has left 1 but not reached from.x. At frame 45, after 30 more, it is in
             // the half with sprite two, and blue back at 1 makes the colour white.
             a.world->StepFrames(15);
             EXPECT_EQ(image->sprite, pulse->One);
             EXPECT_NEAR(image->color.g, 1.0f, 1e-4f);
             EXPECT_NEAR(image->color.b, 0.0f, 1e-4f) << "green";
             const float grown = pulse->transform().localScale().x;
             EXPECT_GT(grown, 1.0f);
             EXPECT_LT(grown, pulse->from.x);
             a.world->StepFrames(30);
             EXPECT_EQ(image->sprite, pulse->two);
             EXPECT_NEAR(image->color.b, 1.0f, 1e-4f) << "white";
             EXPECT_LT(pulse->transform().localScale().x, pulse->from.x);
             a.world->SetTimeScale(1);
         }},
        {"the teaser's badge stretches once, then settles at 0.29 on x",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* stretch = a.One<StretchOnEnable>();
             ASSERT_NE(stretch, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(stretch->gameObject()), "MainMenu/Canvas/MenuFrontScreen/TeaserButton/NewBadge");
             // A known start of 1 on each axis gives both results a meaning: x can only reach 0.29
             // through the animation, and y still at 1 shows that the settling leaves that axis
             // alone.
             stretch->transform().SetLocalScale({1, 1, 1});
             ShippedMenuAnimations::ShowAfresh(stretch->gameObject());
             a.world->StepFrames(60);
             EXPECT_NEAR(stretch->transform().localScale().x, 0.29f, 1e-3f);
             EXPECT_FLOAT_EQ(stretch->transform().localScale().y, 1.0f);
         }},
        {"the bottom bar stretches to the screen and keeps its side bar's shape",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* fit = a.One<ScaleToFit>();
             ASSERT_NE(fit, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(fit->gameObject()), "MainMenu/Canvas/MenuFrontScreen/BottomBar");
             EXPECT_NE(fit->GetComponent<BottumBar>(), nullptr);
             // One also checks the count, so this says that the scene's single BottumBar sits on
             // the same object as the ScaleToFit.
             EXPECT_EQ(a.One<BottumBar>(), fit->GetComponent<BottumBar>());
             // The stretch is the screen's aspect ratio over 4:3. On a 16:9 screen r is 1.778 /
             // 1.333 = 1.333, and the side bar inside gets 1 / r = 0.75; the product is 1, which
             // keeps its width unchanged. The cast matters, because dividing two integers would
             // cut 16:9 down to 1.
             const float r = (static_cast<float>(platform::Screen::width()) / platform::Screen::height()) / (4.0f / 3.0f);
             EXPECT_NEAR(fit->transform().localScale().x, r, 1e-4f);
             ASSERT_NE(fit->sideBar.get(), nullptr);
             EXPECT_EQ(fit->sideBar->gameObject().name(), "SideBar");
             EXPECT_NEAR(fit->sideBar->localScale().x, 1 / r, 1e-4f);
         }},
        {"the star flies into the header's star count",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* star = a.One<ScreenSpaceMove>();
             ASSERT_NE(star, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(star->gameObject()), "MainMenu/Canvas/Header/FlyingStar");
             ASSERT_NE(star->targetRect.get(), nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(star->targetRect->gameObject()), "MainMenu/Canvas/Header/Stars");
             const Vector3 target = star->targetRect->transform().position();
             // Moved 300 units off on x and y before it is enabled, about 424 in a straight line,
             // so that ending within 0.01 of the target takes a real flight.
             star->transform().SetPosition(target + Vector3{-300, -300, 0});
             ShippedMenuAnimations::ShowAfresh(star->gameObject());
             a.world->StepFrames(60);
             EXPECT_LT(Distance(star->transform().position(), target), 0.01f);
         }},
        {"the video-not-available popup pops from half size",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* pop = a.One<AnimateScale>();
             ASSERT_NE(pop, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(pop->gameObject()), "MainMenu/Canvas/VideoNotAvailablePopUp");
             EXPECT_NE(pop->GetComponent<VideoNotAvailableHandler>(), nullptr);
             EXPECT_EQ(a.One<VideoNotAvailableHandler>(), pop->GetComponent<VideoNotAvailableHandler>());
             ShippedMenuAnimations::ShowAfresh(pop->gameObject());
             // Checked before a frame is stepped: enabling the popup must itself set the start
             // scale, otherwise it would show at its old size for a moment. The final check of the
             // case makes sure that start and end scales differ.
             EXPECT_EQ(pop->transform().localScale(), pop->StartScale);
             a.world->StepFrames(40);
             EXPECT_LT(Distance(pop->transform().localScale(), pop->ScaleToAnimate), 1e-4f);
             EXPECT_NE(pop->StartScale, pop->ScaleToAnimate);
         }},
        {"the settings popup holds its handler, its culling toggle and the v-sync sprite marker",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* handler = a.One<SettingPopUpHandler>();
             ASSERT_NE(handler, nullptr);
             GameObject& popup = handler->gameObject();
             EXPECT_EQ(ShippedMenuAnimations::Path(popup), "MainMenu/Canvas/SettingPopUp");
             auto* cull = a.One<CullingScript>();
             ASSERT_NE(cull, nullptr);
             // The handler, the culling script and the script's parentObject all have to be the
             // popup itself, while the sprite changer has to sit on the toggle button.
             EXPECT_EQ(&cull->gameObject(), &popup);
             EXPECT_EQ(cull->parentObject.get(), &popup);
             ASSERT_NE(cull->staticButton.get(), nullptr);
             ASSERT_NE(cull->toggleButton.get(), nullptr);
             EXPECT_EQ(cull->staticButton->gameObject().name(), "PrivacyButton");
             EXPECT_EQ(cull->toggleButton->gameObject().name(), "VSyncButton");
             auto* changer = a.One<SpriteChanger>();
             ASSERT_NE(changer, nullptr);
             EXPECT_EQ(&changer->gameObject(), &cull->toggleButton->gameObject());
             ShippedMenuAnimations::ShowAfresh(popup);
             // Called on the shown popup and given a frame to take effect; popup and toggle button
             // must both still be visible afterwards.
             cull->ToggleObject();
             a.world->StepFrames(1);
             EXPECT_TRUE(popup.activeInHierarchy()) << "its toggle changes nothing";
             EXPECT_TRUE(cull->toggleButton->gameObject().activeInHierarchy());
         }},
        {"the front screen carries its scale marker",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* marker = a.One<ScaleManagementOfObject>();
             ASSERT_NE(marker, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(marker->gameObject()), "MainMenu/Canvas/MenuFrontScreen");
         }},
        {"the chosen character's marker grows toward 1.2 over and over",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             // There are two of these, so One, which expects a single component, can't be used.
             // The search includes hidden objects because the character choice is still closed
             // here.
             std::vector<SelectedButtonAnimation*> marks = a.world->FindObjectsOfType<SelectedButtonAnimation>(true);
             ASSERT_EQ(marks.size(), 2u) << "one on each character's selection";
             GameObject& selection = marks.front()->transform().parent()->gameObject();
             ASSERT_EQ(selection.name(), "Selection");
             selection.transform().parent()->gameObject().SetActive(true);  // the character choice is shown
             a.world->StepFrames(1);
             // Which marker is visible depends on the character chosen, so it is looked up once
             // the screen is open and a frame has run.
             SelectedButtonAnimation* shown = nullptr;
             for (auto* m : marks)
                 if (m->gameObject().activeInHierarchy()) shown = m;
             ASSERT_NE(shown, nullptr);
             // Twelve consecutive scales are collected in a set, which drops repeats and sorts
             // them. More than three distinct values mean the marker is moving, and the largest,
             // at rbegin, must pass 1.1 to show it gets well on its way to 1.2. The bounds allow
             // 1e-4 for rounding.
             std::set<float> seen;
             for (int i = 0; i < 12; ++i) {
                 a.world->StepFrames(1);
                 const float x = shown->transform().localScale().x;
                 EXPECT_GE(x, 1.0f - 1e-4f);
                 EXPECT_LE(x, 1.2f + 1e-4f);
                 seen.insert(x);
             }
             EXPECT_GT(seen.size(), 3u) << "it keeps growing";
             EXPECT_GT(*seen.rbegin(), 1.1f);
         }},
        {"the story's next and previous buttons step the page pointer's animation",
         [](ShippedMenuAnimations& f) {
             auto& a = f;
             auto* pointer = a.One<AnimationController>();
             ASSERT_NE(pointer, nullptr);
             EXPECT_EQ(ShippedMenuAnimations::Path(pointer->gameObject()), "StoryBoard/PagePointer");
             ASSERT_NE(pointer->animator.get(), nullptr);
             pointer->transform().parent()->gameObject().SetActive(true);
             a.world->StepFrames(2);
             // Two frames follow the click so that the animator has taken the button's request
             // before its state is read.
             auto press = [&](const char* path) {
                 GameObject* o = a.world->Find(path);
                 ASSERT_NE(o, nullptr) << path;
                 o->GetComponent<platform::Button>()->Click();
                 a.world->StepFrames(2);
             };
             press("StoryBoard/NextButton");
             EXPECT_TRUE(pointer->animator->GetCurrentAnimatorStateInfo(0).IsName("Next"));
             // Long enough for the Next animation to end and fall back to Idle, so the Previous
             // press below starts from rest.
             a.world->StepFrames(30);
             EXPECT_TRUE(pointer->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
             press("StoryBoard/PreviousButton");
             EXPECT_TRUE(pointer->animator->GetCurrentAnimatorStateInfo(0).IsName("Previous"));
         }},
    };
    // gtest has already run SetUp once for this test, so each round first takes that down and then
    // sets up again. The last round's set-up is left for gtest's own TearDown, which keeps the
    // calls paired.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.reset();
        GameCoreFixture::TearDown();
        GameCoreFixture::SetUp();
        Load("Menu");
        c.check(*this);
    }
}

// Runs in two phases: 180 frames in which the four animations must progress, then a wait for time
// scale 0 and 60 frames in which the spinner and clouds must stand still.
TEST_F(ShippedMenuAnimations, TheLoadingScreensSpriteSequencesRunWhileItLoads) {
    Load("LoadingScene");
    auto* spinner = One<CanvasSpriteSeq>();
    auto* gif = One<PlayGIF>();
    auto* tips = One<ShuffleSprites>();
    auto* clouds = One<RectMover>();
    ASSERT_TRUE(spinner && gif && tips && clouds);
    EXPECT_EQ(Path(spinner->gameObject()), "LoadingScreen/Spinner");
    EXPECT_EQ(Path(gif->gameObject()), "LoadingScreen/RunningPupil");
    EXPECT_EQ(Path(tips->gameObject()), "LoadingScreen/PrankTip");
    EXPECT_EQ(Path(clouds->gameObject()), "LoadingScreen/Clouds");
    // The order checks further down count modulo 3, so they hold only for sequences of exactly
    // three sprites.
    ASSERT_EQ(spinner->sequenceSprites.size(), 3u);
    ASSERT_EQ(gif->gifSprites.size(), 3u);

    // Both lists record changes, not frames: sprites seen as A A B B C are stored as A B C. How
    // long a sprite stays up therefore doesn't affect the order check.
    std::vector<std::string> spun;  // the spinner's sprites, each change once
    std::vector<int> frames;        // the picture's frame shown, each change once
    tips->myImage->sprite = {};     // so its first pick shows
    // While the bar fills; the level's scene, once active, stops the time behind the screen.
    for (int i = 0; i < 180; ++i) {
        world->StepFrames(1);
        ASSERT_GT(world->timeScale(), 0.0f) << "still loading at frame " << i;
        const std::string s = spinner->img->sprite.name;
        if (spun.empty() || spun.back() != s) spun.push_back(s);
        // The loop counts the active frames and remembers the index of the last one found; with
        // none active, shown stays -1 and the count check fails.
        int shownFrames = 0, shown = -1;
        for (std::size_t k = 0; k < gif->gifSprites.size(); ++k)
            if (gif->gifSprites[k]->activeSelf()) ++shownFrames, shown = static_cast<int>(k);
        EXPECT_EQ(shownFrames, 1) << "one frame of the picture at a time";
        if (frames.empty() || frames.back() != shown) frames.push_back(shown);
        // A small offset from its start toward its target, by the frame's time.
        EXPECT_GT(clouds->rect->anchoredPosition().x, clouds->StartPos.x);
        EXPECT_LT(clouds->rect->anchoredPosition().x, clouds->TargetPos.x);
        EXPECT_FLOAT_EQ(clouds->rect->anchoredPosition().y, clouds->StartPos.y);
    }
    // More than six entries in a cycle of three means at least two wraps, for example 0 1 2 0 1 2
    // 0, so the step from the last sprite to the first is covered.
    ASSERT_GT(spun.size(), 6u);
    // Turns a sprite name into its place in the sequence. A name that isn't listed gives -1, which
    // can't match the expected successor, as that lies between 0 and 2.
    const auto at = [&](const std::string& n) {
        for (std::size_t k = 0; k < spinner->sequenceSprites.size(); ++k)
            if (spinner->sequenceSprites[k].name == n) return static_cast<int>(k);
        return -1;
    };
    for (std::size_t i = 1; i < spun.size(); ++i) EXPECT_EQ(at(spun[i]), (at(spun[i - 1]) + 1) % 3) << "in order, wrapping";
    ASSERT_GT(frames.size(), 6u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 3);
    bool listed = false;
    for (const auto& sprite : tips->sprites) listed |= sprite == tips->myImage->sprite;
    EXPECT_TRUE(listed) << "a prank item picked after " << tips->waitTime << " s: '" << tips->myImage->sprite.name << "'";

    // Behind the screen the level waits for Continue at time scale 0, which holds them all.
    for (int i = 0; i < 900 && world->timeScale() > 0; ++i) world->StepFrames(1);
    ASSERT_EQ(world->timeScale(), 0.0f);
    const std::string spinning = spinner->img->sprite.name;
    world->StepFrames(60);
    EXPECT_EQ(spinner->img->sprite.name, spinning);
    // The clouds' offset is scaled by the frame's time. With a frame time of 0 the offset is 0,
    // which puts them exactly on StartPos and not where they were last drawn.
    EXPECT_EQ(clouds->rect->anchoredPosition(), clouds->StartPos);
}

}  // namespace
