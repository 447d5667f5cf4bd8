#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

/// The character-choice screen: the boy (0) or the girl (1), kept under "CURRENTPLAYERINDEX".
class PlayerSelection : public Behaviour {
    PL_COMPONENT(PlayerSelection, Behaviour)
    PL_FIELDS(leftBtn, rightBtn, selectedDot, unSelectedDot, mainCanvas, playerSelectionCanvas, characterModels,
              dotsImages, characterIndex, selectionImages, playerSelecionUpperStrip)
    PL_METHODS(PlayerSelected, LeftBtnPressed, RightBtnPressed, PlayerSelectionBackPressed)

    /// The browse arrows.
    Ref<platform::Button> leftBtn, rightBtn;
    /// Page-dot looks.
    platform::Sprite selectedDot, unSelectedDot;
    /// The menu canvas and this screen's canvas.
    Ref<GameObject> mainCanvas, playerSelectionCanvas;
    /// The models shown, one per character in index order.
    std::vector<Ref<GameObject>> characterModels;
    /// The page dots, one per character.
    std::vector<Ref<platform::Image>> dotsImages;
    /// Browse position of the arrows; 0 when the screen starts.
    int characterIndex = 0;
    /// The highlight of the chosen character, one per character.
    std::vector<Ref<GameObject>> selectionImages;
    /// The screen's top strip.
    Ref<GameObject> playerSelecionUpperStrip;

    /// Chooses character `index` (0 the boy, 1 the girl); any other index is refused with a log line.
    void PlayerSelected(int index);
    void LeftBtnPressed();
    void RightBtnPressed();
    /// Closes the screen back to the menu canvas.
    void PlayerSelectionBackPressed();

    /// Shows the stored choice: its model, its dot and its highlight.
    void ActivateSelectedCharacter();
    void ActivateSelectionImage();

    void Start() override;
    /// The back key closes the screen while it is shown.
    void Update() override;
};
