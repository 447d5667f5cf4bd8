/*
 * Hides the controls a time-stopping panel must keep from the pupil and later restores them.
 * PutAway records each control with its shown state and hides it, KeepAway repeats the hiding at
 * the end of each frame, and GiveBack writes the recorded states back. The static open_ list holds
 * the instances now put away, which lets the static methods question or amend them without knowing
 * their panels.
 */
#include "game_core/hud/PutAwayControls.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "platform/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/PlayerController.h"

namespace {
// Walks up the parents from the object itself, so an object counts as within itself; a null root
// matches nothing.
bool Within(const GameObject& object, const GameObject* root) {
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}
}  // namespace

void PutAwayControls::PutAway(HUD& hud, Behaviour& runner, const GameObject* panel) {
    if (away_) return;
    away_ = true;
    panel_ = panel;
    open_.push_back(this);
    objects_.clear();
    canvases_.clear();
    auto hide = [this](GameObject* object) {
        if (!object) return;
        // The object's own flag is noted, since that is what SetActive writes back. One already
        // hidden is noted as false and stays hidden after GiveBack.
        objects_.emplace_back(object, object->activeSelf());
        object->SetActive(false);
    };
    // The HUD's items as ToggleHudItems has them: the item buttons and the energy bar, whose store
    // button would open the store's steps over the frozen level.
    hide(hud.HUDITems.get());
    hide(hud.energyPanel.get());
    hide(hud.joystickControl ? &hud.joystickControl->gameObject() : nullptr);
    hide(hud.touchControls ? &hud.touchControls->gameObject() : nullptr);
    if (platform::Canvas* tray = hud.InventoryTrayCanvas ? hud.InventoryTrayCanvas->GetComponent<platform::Canvas>() : nullptr) {
        canvases_.emplace_back(tray, tray->enabled());
        tray->SetEnabled(false);
    }
    // The level's buttons beside the HUD would act on the frozen level too: a hide spot's
    // would open its own panel, which sets time going under this one.
    auto hideButtonsUnder = [&](GameObject* root) {
        if (!root) return;
        for (platform::Button* button : root->GetComponentsInChildren<platform::Button>()) {
            GameObject& object = button->gameObject();
            // Spared are buttons inside the panel and also buttons that are its ancestors, since
            // hiding an ancestor would hide the panel with it.
            if (object.activeInHierarchy() && !(panel && (Within(object, panel) || Within(*panel, &object))))
                hide(&object);
        }
    };
    if (PlayerController* pupil = level_hub::Player()) hideButtonsUnder(&pupil->gameObject());
    if (LevelData* level = level_hub::CurrentLevel()) hideButtonsUnder(&level->gameObject());
    runner.StartCoroutine(KeepAway());
}

Routine PutAwayControls::KeepAway() {
    for (;;) {
        co_await EndOfFrame{};
        if (!away_) co_return;
        for (auto& [object, active] : objects_)
            if (object && object->activeSelf()) {
                // Whatever was shown again meanwhile is now noted as shown: an object noted false
                // that reappears becomes true, so GiveBack shows it.
                active = true;
                object->SetActive(false);
            }
        for (auto& [canvas, enabled] : canvases_)
            if (canvas && canvas->enabled()) {
                enabled = true;
                canvas->SetEnabled(false);
            }
    }
}

void PutAwayControls::GiveBack() {
    if (!away_) return;
    away_ = false;
    panel_ = nullptr;
    std::erase(open_, this);
    for (const auto& [object, active] : objects_)
        if (object) object->SetActive(active);
    for (const auto& [canvas, enabled] : canvases_)
        if (canvas) canvas->SetEnabled(enabled);
    objects_.clear();
    canvases_.clear();
}

bool PutAwayControls::InOpenPanel(const GameObject& object) {
    for (const PutAwayControls* open : open_)
        if (open->panel_ && Within(object, open->panel_)) return true;
    return false;
}

void PutAwayControls::PutAwayUnderOpenPanels(std::initializer_list<GameObject*> objects, const platform::Canvas* tray) {
    for (PutAwayControls* panel : open_) {
        // Only the notes change here, not the objects: a joystick noted true becomes false, and
        // GiveBack then leaves it hidden. A null tray leaves the canvas notes alone.
        for (auto& [object, active] : panel->objects_)
            if (std::find(objects.begin(), objects.end(), object.get()) != objects.end()) active = false;
        for (auto& [canvas, enabled] : panel->canvases_)
            if (tray && canvas.get() == tray) enabled = false;
    }
}
