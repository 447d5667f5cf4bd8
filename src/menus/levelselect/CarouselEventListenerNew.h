#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class MainMenu;
namespace platform {
class Image;
}  // namespace platform

/// A carousel of four episode cards, turned by a swipe or by tapping a side card. Card 1 in front
/// enters episode 1 through the menu; the other cards in front are only remembered.
class CarouselEventListenerNew : public Behaviour {
    PL_COMPONENT(CarouselEventListenerNew, Behaviour)
    PL_FIELDS(episode1, episode2, episode3, episode4, episode1Overlay, episode2Overlay, episode3Overlay,
              episode4Overlay, episodeSelectedOverlay, menu, firstTime, speedForAlpha, currentEpisode)
    PL_METHODS(ChecktThePositionSprite1, ChecktThePositionSprite2, ChecktThePositionSprite3, ChecktThePositionSprite4,
               SlideLeft, SlideRight, RotateToEpisode2, rotateToEpisode2)

    /// The four cards; card k stands in slot (i + k - 1) mod 4.
    Ref<GameObject> episode1, episode2, episode3, episode4;
    /// A shade over each card, its alpha following the card's slot.
    Ref<platform::Image> episode1Overlay, episode2Overlay, episode3Overlay, episode4Overlay;
    /// The highlight of the remembered card, one per card; exactly one is enabled.
    std::vector<Ref<platform::Image>> episodeSelectedOverlay;
    /// The menu controller card 1 enters episode 1 through; the scene's when not set.
    Ref<MainMenu> menu;
    /// Not read.
    bool firstTime = false;
    /// Pointer x where the press began.
    float startPos = 0;
    /// Seconds of each move and scale tween; 1 once the carousel starts.
    float speed = 1;
    /// Rate of the shade fades.
    float speedForAlpha = 5;
    /// The rotation, 0..3.
    int i = 0;
    /// The episode the selection event names.
    int currentEpisode = 1;
    /// Local position, scale and shade alpha of slots 0 to 3, taken from the cards as authored.
    std::vector<Vector3> arrayPos, arrayScale;
    std::vector<float> arrayColorAlpha;

    void ChecktThePositionSprite1();
    void ChecktThePositionSprite2();
    void ChecktThePositionSprite3();
    void ChecktThePositionSprite4();
    /// One slot to the left / right, then the cards move.
    void SlideLeft();
    void SlideRight();
    /// Turns until card 2 stands in front.
    void RotateToEpisode2();
    Routine rotateToEpisode2();

    void Start() override;
    void Update() override;

private:
    GameObject* Card(int k) const;
    platform::Image* Overlay(int k) const;
    /// Card k (0-based) tapped: select it in front, else turn toward it.
    void CardTapped(int k);
    void Highlight(int n);
    void Move();
    Routine FadeShade(Ref<platform::Image> shade, float target);

    std::vector<RoutineHandle> fades_;
};
