/*
 * Turns four cards through four fixed slots whose position, scale and shade alpha are read from
 * the scene at start. The rotation i decides the layout: card k, counted from 0, belongs in slot
 * (i + k) % 4. Swipes, taps on side cards and the turn to episode 2 only change i and then let
 * Move animate the cards and shades to their slots. Selecting a card stores it as last played, and
 * the next start takes its rotation from that stored value.
 */
#include "menus/levelselect/CarouselEventListenerNew.h"

#include <cmath>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

PL_REGISTER(CarouselEventListenerNew)

namespace {
constexpr int kCarouselCards = 4;
/// A swipe moves the carousel only past this many pixels.
constexpr float kCarouselSwipe = 100;
}  // namespace

GameObject* CarouselEventListenerNew::Card(int k) const {
    const Ref<GameObject>* cards[] = {&episode1, &episode2, &episode3, &episode4};
    return cards[k]->get();
}

platform::Image* CarouselEventListenerNew::Overlay(int k) const {
    const Ref<platform::Image>* shades[] = {&episode1Overlay, &episode2Overlay, &episode3Overlay, &episode4Overlay};
    return shades[k]->get();
}

void CarouselEventListenerNew::Start() {
    // The slots are recorded before Move runs, because Move sends the cards away from their
    // authored places. A missing card leaves its slot at position 0 and scale 1.
    arrayPos.assign(kCarouselCards, Vector3{0.0f});
    arrayScale.assign(kCarouselCards, Vector3{1.0f});
    arrayColorAlpha.assign(kCarouselCards, 0.0f);
    for (int k = 0; k < kCarouselCards; ++k) {
        if (GameObject* card = Card(k)) {
            arrayPos[k] = card->transform().localPosition();
            arrayScale[k] = card->transform().localScale();
        }
        if (platform::Image* shade = Overlay(k)) arrayColorAlpha[k] = shade->color.a;
    }
    i = level_select::StoredPosition(PreferenceManager::getLastPlayedEP(), kCarouselCards, "LastPlayedEP");
    Highlight(i);
    speed = 1;
    Move();
}

void CarouselEventListenerNew::Update() {
    using platform::Input;
    if (Input::GetMouseButtonDown(0)) startPos = Input::mousePosition().x;
    if (!Input::GetMouseButtonUp(0)) return;
    // Measured once, on release: a press at x 300 released at 420 gives 120 and slides left, while
    // exactly 100 either way does nothing.
    const float moved = Input::mousePosition().x - startPos;
    if (moved > kCarouselSwipe) SlideLeft();
    else if (moved < -kCarouselSwipe) SlideRight();
}

void CarouselEventListenerNew::SlideLeft() {
    i = (i + 1) % kCarouselCards;
    Move();
}

void CarouselEventListenerNew::SlideRight() {
    // Adding 3 is a step of -1 modulo 4 that keeps i from going negative: 0 becomes 3, and 3
    // becomes 2.
    i = (i + 3) % kCarouselCards;
    Move();
}

void CarouselEventListenerNew::Move() {
    for (int k = 0; k < kCarouselCards; ++k) {
        GameObject* card = Card(k);
        if (!card) continue;
        const auto slot = static_cast<std::size_t>((i + k) % kCarouselCards);
        platform::Tween::LocalMoveTo(card->transform(), arrayPos[slot], speed);
        platform::Tween::ScaleTo(card->transform(), arrayScale[slot], speed);
    }
    // Fades from the previous turn are stopped first; otherwise two routines would pull the same
    // shade toward different alphas.
    for (const RoutineHandle& fade : fades_) StopCoroutine(fade);
    fades_.clear();
    for (int k = 0; k < kCarouselCards; ++k)
        if (platform::Image* shade = Overlay(k))
            fades_.push_back(StartCoroutine(
                FadeShade(Ref<platform::Image>(shade), arrayColorAlpha[static_cast<std::size_t>((i + k) % kCarouselCards)])));
}

Routine CarouselEventListenerNew::FadeShade(Ref<platform::Image> shade, float target) {
    // Eases toward the target and stops within 0.02 of it, without snapping.
    while (shade && std::fabs(shade->color.a - target) > 0.02f) {
        co_await EndOfFrame{};
        if (!shade) co_return;
        // At rate 5 a frame of 0.02 s closes a tenth of the gap. The cap at 1 keeps a frame longer
        // than 0.2 s from overshooting the target.
        const float f = std::min(Time::deltaTime() * speedForAlpha, 1.0f);
        shade->color.a += (target - shade->color.a) * f;
    }
}

// Here n is a rotation, not a card index: card k = 1 lights entry 3, the value of i that brings it
// to slot 0.
void CarouselEventListenerNew::Highlight(int n) {
    for (std::size_t k = 0; k < episodeSelectedOverlay.size(); ++k)
        if (platform::Image* overlay = episodeSelectedOverlay[k].get()) overlay->SetEnabled(static_cast<int>(k) == n);
}

void CarouselEventListenerNew::CardTapped(int k) {
    const int slot = (i + k) % kCarouselCards;
    if (slot == 2) {
        SlideRight();
        return;
    }
    // One step of +1 takes the card from slot 3 to slot 0, the front.
    if (slot == 3) {
        SlideLeft();
        return;
    }
    if (k == 0) {
        // Set before Episode1Tap, so the menu code already runs with episode 1 as the current one.
        Constant::currentEpisode = 1;
        PreferenceManager::setLastPlayedEP(1);
        Constant::LogDesignEvent("EpisodeSelectionMenu:Episode" + std::to_string(currentEpisode) + ":Selected");
        if (!menu) menu = level_select::FindMainMenu();
        if (menu) menu->Episode1Tap();
        Highlight(0);
        return;
    }
    // Cards 2, 3 and 4 are remembered as 4, 3 and 2.
    const int remembered = 5 - k;
    // The stored number minus 1 is the rotation that puts this card in front: k = 1 stores 4, and
    // (3 + 1) % 4 is slot 0.
    PreferenceManager::setLastPlayedEP(remembered);
    Highlight(remembered - 1);
}

void CarouselEventListenerNew::ChecktThePositionSprite1() { CardTapped(0); }
void CarouselEventListenerNew::ChecktThePositionSprite2() { CardTapped(1); }
void CarouselEventListenerNew::ChecktThePositionSprite3() { CardTapped(2); }
void CarouselEventListenerNew::ChecktThePositionSprite4() { CardTapped(3); }

// The routine is started by its name, so the string has to match the method listed in PL_METHODS.
void CarouselEventListenerNew::RotateToEpisode2() { StartCoroutine("rotateToEpisode2"); }

Routine CarouselEventListenerNew::rotateToEpisode2() {
    while (i != 3) {
        // Takes the shorter way to 3: one step right from 0, two steps left from 1, one step left
        // from 2. The 0.2 s wait is shorter than the 1 s tween, so successive turns overlap.
        if (i == 0) SlideRight();
        else SlideLeft();
        co_await WaitForSeconds{0.2f};
    }
}
