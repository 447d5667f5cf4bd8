/*
 * Captures what the HUD shows, which buttons press, how free the pupil is and how fast time runs,
 * and later writes those values back. The Note calls read live state into a snapshot's own lists,
 * so they must run before their taker hides or stops anything; GiveBack replays the lists and Drop
 * empties them. Snapshots also meet through two static lists: `open_` lets code that hides a
 * control edit what standing snapshots will restore, and `timeNotes_` keeps time notes in order so
 * that a closing one can pass its time on.
 */
#include "game_core/hud/HudSnapshot.h"

#include <algorithm>
#include <iterator>

#include "game_core/hud/HUD.h"
#include "game_core/hud/PutAwayControls.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "platform/Engine.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

namespace {
Controller3DExample* Walking() {
    PlayerController* player = level_hub::Player();
    return player ? player->controller3DExample.get() : nullptr;
}
CameraFollowExample* Looking() {
    GameManager* hub = GameManager::Instance.get();
    return hub && hub->playerCam ? hub->playerCam->GetComponent<CameraFollowExample>() : nullptr;
}
}  // namespace

void HudSnapshot::Open() {
    taken_ = true;
    // One snapshot may be built by several Note calls; it is listed on the first and stays until
    // Drop or its destructor.
    if (std::find(open_.begin(), open_.end(), this) == open_.end()) open_.push_back(this);
}

void HudSnapshot::PutAwayUnderOpenNotes(std::initializer_list<GameObject*> objects, bool trayCanvas) {
    // With a null holder no turn is recorded, so GiveBackUnderOpenNotes can't undo this change to
    // the notes.
    PutAwayUnderOpenNotes(nullptr, objects, trayCanvas);
    // So too the panels that stop time and put the controls away themselves (a hide spot's
    // tutorial panel, under which a panel beneath it closing may have set time going).
    HUD* hud = level_hub::Hud();
    PutAwayControls::PutAwayUnderOpenPanels(
        objects, trayCanvas && hud && hud->InventoryTrayCanvas ? hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()
                                                               : nullptr);
}

void HudSnapshot::PutAwayUnderOpenNotes(const void* holder, std::initializer_list<GameObject*> objects,
                                        bool trayCanvas) {
    HUD* hud = level_hub::Hud();
    const platform::Canvas* tray = trayCanvas && hud && hud->InventoryTrayCanvas
                                ? hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()
                                : nullptr;
    for (HudSnapshot* note : open_) {
        // Only an entry that is still true is recorded for the holder. A control noted as hidden
        // stays false and unrecorded, so the hold's end does not bring it up.
        auto turn = [&](bool& shown, Part part, std::size_t index) {
            if (shown && holder) note->turned_.push_back({holder, part, index});
            shown = false;
        };
        for (std::size_t i = 0; i < note->objects_.size(); ++i)
            if (std::find(objects.begin(), objects.end(), note->objects_[i].first.get()) != objects.end())
                turn(note->objects_[i].second, Part::Object, i);
        for (std::size_t i = 0; i < note->canvases_.size(); ++i)
            if (tray && note->canvases_[i].first.get() == tray) turn(note->canvases_[i].second, Part::Canvas, i);
        // The three flags mean something only after NoteFreedom; GiveBack ignores them otherwise.
        if (note->freedom_) {
            turn(note->walks_, Part::Walks, 0);
            turn(note->looks_, Part::Looks, 0);
            turn(note->inputAllowed_, Part::Input, 0);
        }
    }
}

void HudSnapshot::GiveBackUnderOpenNotes(const void* holder) {
    if (!holder) return;
    for (HudSnapshot* note : open_) {
        for (const Turned& t : note->turned_) {
            if (t.holder != holder) continue;
            switch (t.part) {
                // The index still fits: the lists only grow until Drop, which clears `turned_`
                // along with them.
                case Part::Object: note->objects_[t.index].second = true; break;
                case Part::Canvas: note->canvases_[t.index].second = true; break;
                case Part::Walks: note->walks_ = true; break;
                case Part::Looks: note->looks_ = true; break;
                case Part::Input: note->inputAllowed_ = true; break;
            }
        }
        // Forgetting the holder's turns makes a second call for it do nothing.
        std::erase_if(note->turned_, [holder](const Turned& t) { return t.holder == holder; });
    }
}

void HudSnapshot::NoteObject(GameObject* object) {
    if (!object) return;
    Open();
    // The first reading wins. A second one, taken after the object was hidden, would store false
    // and leave it hidden at the close.
    const bool known = std::any_of(objects_.begin(), objects_.end(),
                                   [object](const auto& noted) { return noted.first.get() == object; });
    if (!known) objects_.emplace_back(object, object->activeSelf());
}

void HudSnapshot::NoteAllUnderHud(const GameObject* except) {
    Open();
    HUD* hud = level_hub::Hud();
    if (!hud) return;
    std::vector<Transform*> open{&hud->transform()};
    while (!open.empty()) {
        Transform* at = open.back();
        open.pop_back();
        // Skipping before the children are pushed leaves out the whole subtree of `except`.
        if (&at->gameObject() == except) continue;
        NoteObject(&at->gameObject());
        for (Transform* child : at->children()) open.push_back(child);
    }
    for (platform::Canvas* canvas : hud->GetComponentsInChildren<platform::Canvas>(true))
        canvases_.emplace_back(canvas, canvas->enabled());
    // If the walk has already met the energy panel, NoteObject keeps the earlier entry.
    NoteObject(hud->energyPanel.get());
}

void HudSnapshot::PutAwayLevelButtons() {
    Open();
    auto under = [this](GameObject* root) {
        if (!root) return;
        for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true)) {
            if (PutAwayControls::InOpenPanel(button->gameObject())) continue;
            // On a repeated call the button is already grey; noting it again would store false and
            // it would never press again.
            const bool known = std::any_of(buttons_.begin(), buttons_.end(),
                                           [button](const auto& noted) { return noted.first.get() == button; });
            if (!known) buttons_.emplace_back(button, button->interactable);
            button->interactable = false;
        }
    };
    if (LevelData* level = level_hub::CurrentLevel()) under(&level->gameObject());
    if (PlayerController* player = level_hub::Player()) under(&player->gameObject());
}

void HudSnapshot::NoteMovementControls() {
    HUD* hud = level_hub::Hud();
    if (!hud) return;
    if (hud->joystickControl) NoteObject(&hud->joystickControl->gameObject());
    if (hud->touchControls) NoteObject(&hud->touchControls->gameObject());
    if (PlayerController* player = level_hub::Player()) NoteObject(player->joyStick.get());
}

void HudSnapshot::NoteTrayCanvas() {
    HUD* hud = level_hub::Hud();
    if (!hud || !hud->InventoryTrayCanvas) return;
    if (auto* canvas = hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()) {
        // Opened only once a canvas is found, so without a tray this call leaves `taken()` as it
        // was.
        Open();
        canvases_.emplace_back(canvas, canvas->enabled());
    }
}

void HudSnapshot::NoteFreedom(bool stopsHim) {
    Open();
    freedom_ = true;
    resumes_ = stopsHim;
    // Where the walker, camera or hub is absent, its flag keeps the value it had, which is true
    // after a Drop.
    if (Controller3DExample* walking = Walking()) walks_ = walking->isActive;
    if (CameraFollowExample* looking = Looking()) looks_ = looking->isActive;
    if (GameManager* hub = GameManager::Instance.get()) inputAllowed_ = hub->IsInputAllowed;
}

void HudSnapshot::NoteTimeScale() {
    Open();
    timeScale_ = true;
    timeScaleValue_ = Time::timeScale();
    // Leaving before joining moves a repeated note to the end and keeps it listed once.
    LeaveTimeNotes();
    timeNotes_.push_back(this);
}

void HudSnapshot::StopTimeFor(const GameObject* panel) {
    // Call this before showing the panel. Once it shows, time is already 0, and noting that would
    // make its close restore 0. The Drop also discards anything else this snapshot had noted, so
    // other notes must follow this call.
    if (!panel || !panel->activeSelf()) {
        Drop();
        NoteTimeScale();
    }
    Time::SetTimeScale(0);
}

void HudSnapshot::RestartTime() {
    if (taken_) GiveBack();
    else Time::SetTimeScale(1);
    Drop();
}

void HudSnapshot::LeaveTimeNotes() { std::erase(timeNotes_, this); }

void HudSnapshot::Drop() {
    // Nothing is written to the level here; a close that should restore it calls GiveBack first.
    LeaveTimeNotes();
    std::erase(open_, this);
    taken_ = false;
    objects_.clear();
    canvases_.clear();
    buttons_.clear();
    freedom_ = resumes_ = false;
    walks_ = looks_ = inputAllowed_ = true;
    timeScale_ = false;
    timeScaleValue_ = 1;
    turned_.clear();
}

void HudSnapshot::GiveBack() {
    for (const auto& [object, active] : objects_)
        if (object) object->SetActive(active);
    for (const auto& [canvas, enabled] : canvases_)
        if (canvas) canvas->SetEnabled(enabled);
    for (const auto& [button, interactable] : buttons_)
        if (button) button->interactable = interactable;
    if (freedom_) {
        // The player is fetched only for a taker that stopped him; otherwise null sends both
        // choices below to the plain flags. A flag noted false also takes the plain path, so he is
        // not resumed.
        PlayerController* player = resumes_ ? level_hub::Player() : nullptr;
        if (player && walks_) player->ResumePlayerMovement();
        else if (Controller3DExample* walking = Walking()) walking->isActive = walks_;
        if (player && looks_) player->ResumePlayerRotation();
        else if (CameraFollowExample* looking = Looking()) looking->isActive = looks_;
        // Written after the resume calls, so the noted value stands whatever they do to the input
        // flag.
        if (GameManager* hub = GameManager::Instance.get()) hub->IsInputAllowed = inputAllowed_;
    }
    if (!timeScale_) return;
    // A panel opened over this one still holds the time: it gives back this one's time later.
    auto at = std::find(timeNotes_.begin(), timeNotes_.end(), this);
    // Say A notes 1 and stops time, then B opens and notes 0. If A closes first, B's value becomes
    // 1 and time stays 0 until B closes and sets 1. If B closes first, it is last in the list and
    // sets 0, and A later sets 1.
    if (at != timeNotes_.end() && std::next(at) != timeNotes_.end()) (*std::next(at))->timeScaleValue_ = timeScaleValue_;
    else Time::SetTimeScale(timeScaleValue_);
    // Left only now, since the search above needs this note's place in the list. Clearing the flag
    // keeps a second GiveBack from touching time.
    LeaveTimeNotes();
    timeScale_ = false;
}
