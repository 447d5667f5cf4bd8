#pragma once

// The real "GamePlay" scene with the pupil its character selector creates, plus small helpers
// to build props, floors and walls around the player.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "player/items/InteractionWithView.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"

class PlayerScene : public GamePlayScene {
public:
    void SetUp() override {
        GamePlayScene::SetUp();
        ASSERT_NE(hub->playerController.get(), nullptr);
        player = hub->playerController.get();
        movement = player->controller3DExample.get();
        look = player->cameraFollowExample.get();
        scanner = player->interactionWithView();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(scanner, nullptr);
        audio = &world().GetOrAddSystem<platform::AudioSystem>();
    }

    /// A static box, `size` across, centred at `centre`.
    GameObject* Box(const std::string& name, Vector3 centre, Vector3 size, bool trigger = false) {
        GameObject* o = world().CreateGameObject(name);
        o->transform().SetPosition(centre);
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    /// A floor whose top is at height `top` under the player's feet.
    GameObject* FloorUnderPlayer(float top = 0) {
        Vector3 at = PlayerPosition();
        return Box("Floor", Vector3{at.x, top - 0.5f, at.z}, Vector3{200, 1, 200});
    }
    /// Puts the player's feet at `position` and lets it settle on what is below.
    void PlacePlayer(Vector3 position) {
        player->transform().SetPosition(position);
        Frames(10);
    }
    Vector3 PlayerPosition() const { return player->transform().position(); }
    platform::Button& InteractButton() { return *hud->interactButton; }
    /// The interact button's listeners besides the HUD's own.
    std::size_t TargetListeners() { return InteractButton().onClick.listenerCount() - 1; }
    Transform& Pivot() { return *look->transform().parent(); }

    PlayerController* player = nullptr;
    Controller3DExample* movement = nullptr;
    CameraFollowExample* look = nullptr;
    InteractionWithView* scanner = nullptr;
    platform::AudioSystem* audio = nullptr;
};
