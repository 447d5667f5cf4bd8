/*
 * Runs the character-choice screen. A tap on a character stores its index, and the models, dots
 * and selection images are then redrawn from the stored choice, not from characterIndex, which
 * only tracks the arrow buttons. Leaving by the button or the back key reports the stored
 * character and returns to the main canvas.
 */
#include "menus/PlayerSelection.h"

#include <string>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/CharacterChoice.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

PL_REGISTER(PlayerSelection)

namespace {
void PlayerSelectionClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}
void SetInteractable(const Ref<platform::Button>& button, bool on) {
    if (button) button->interactable = on;
}
}  // namespace

void PlayerSelection::Start() {
    characterIndex = 0;
    ActivateSelectedCharacter();
    ActivateSelectionImage();
}

void PlayerSelection::Update() {
    using platform::Input;
    using platform::KeyCode;
    // Consuming the press keeps it from also acting on another back-key handler that consumes it
    // the same way; if it was already taken, this screen stays open.
    if (Input::GetKeyDown(KeyCode::Escape) && Input::ConsumeKeyDown(KeyCode::Escape)) PlayerSelectionBackPressed();
}

void PlayerSelection::ActivateSelectedCharacter() {
    // A negative index would turn into a huge unsigned number and fail the bounds checks below, so
    // no model or dot would be picked.
    const std::size_t chosen = static_cast<std::size_t>(CharacterChoice::Stored());
    // Everything is hidden first, so at most one model stays visible whichever was showing before.
    for (const Ref<GameObject>& model : characterModels) ShowIfPresent(model, false);
    if (chosen < characterModels.size()) ShowIfPresent(characterModels[chosen], true);
    for (const Ref<platform::Image>& dot : dotsImages)
        if (dot) dot->sprite = unSelectedDot;
    if (chosen < dotsImages.size() && dotsImages[chosen]) dotsImages[chosen]->sprite = selectedDot;
}

void PlayerSelection::ActivateSelectionImage() {
    const std::size_t chosen = static_cast<std::size_t>(CharacterChoice::Stored());
    for (const Ref<GameObject>& image : selectionImages) ShowIfPresent(image, false);
    if (chosen < selectionImages.size()) ShowIfPresent(selectionImages[chosen], true);
}

void PlayerSelection::PlayerSelected(int index) {
    // Refused before the event, the click and the store, so a bad index from a button leaves no
    // trace but the log.
    if (index < 0 || index >= CharacterChoice::kCount) {
        platform::Log::Error("PlayerSelection: there is no character " + std::to_string(index) + "; the choice stays");
        return;
    }
    Constant::LogDesignEvent(index == 1 ? "MainMenu:PlayerSelectionScreen:PlayerTap:Girl"
                                        : "MainMenu:PlayerSelectionScreen:PlayerTap:Boy");
    PlayerSelectionClick();
    // Must come before the two refreshes, which read the stored choice back.
    PreferenceManager::CurrentCharacterIndex(index);
    ActivateSelectedCharacter();
    ActivateSelectionImage();
}

void PlayerSelection::LeftBtnPressed() {
    if (characterIndex > 0) {
        --characterIndex;
        SetInteractable(rightBtn, true);
    }
    // Tested after the step, so the button greys out on arriving at 0 and not one press later.
    if (characterIndex == 0) SetInteractable(leftBtn, false);
    ActivateSelectedCharacter();
    ActivateSelectionImage();
}

void PlayerSelection::RightBtnPressed() {
    // Converted to int before subtracting, so an empty list gives -1 and neither test below holds.
    // With two models last is 1: one press moves 0 to 1 and disables the right button.
    const int last = static_cast<int>(characterModels.size()) - 1;
    if (characterIndex < last) {
        ++characterIndex;
        SetInteractable(leftBtn, true);
    }
    if (characterIndex == last) SetInteractable(rightBtn, false);
    ActivateSelectedCharacter();
    ActivateSelectionImage();
}

void PlayerSelection::PlayerSelectionBackPressed() {
    Constant::LogDesignEvent("MainMenu:PlayerSelectionScreen:Hide");
    // A stored value other than 0 or 1 sends only the Hide event.
    const int stored = PreferenceManager::CurrentCharacterIndex();
    if (stored == 0) Constant::LogDesignEvent("MainMenu:PlayerSelectionScreen:PlayerSelected:Boy");
    else if (stored == 1) Constant::LogDesignEvent("MainMenu:PlayerSelectionScreen:PlayerSelected:Girl");
    PlayerSelectionClick();
    ShowIfPresent(mainCanvas, true);
    ShowIfPresent(playerSelectionCanvas, false);
    ShowIfPresent(playerSelecionUpperStrip, false);
}
