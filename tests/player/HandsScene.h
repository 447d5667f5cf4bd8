#pragma once

// The pupil of the real "GamePlay" scene with a carried inventory, hand models, a sound manager
// whose effects can be counted, and helpers to make, collect and hold collectables.

#include <string>
#include <vector>

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerScene.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ItemPlacer.h"

/// A placer that records what it is asked to take and give back, and does nothing else.
class RecordingPlacer : public Pranklore_5::ItemPlacer {
    PL_COMPONENT(RecordingPlacer, Pranklore_5::ItemPlacer)

    struct Applied {
        Pranklore_5::ItemCollection* item;
        Pranklore_5::PlacementPoint* point;
        bool useOnInteraction;
    };
    std::vector<Applied> applied;
    std::vector<std::pair<Pranklore_5::ItemCollection*, bool>> removed;

    void ApplyItem(Pranklore_5::ItemCollection* item, Pranklore_5::PlacementPoint* point,
                   bool UseOnInteraction) override {
        applied.push_back({item, point, UseOnInteraction});
    }
    void RemoveFromPlacer(Pranklore_5::ItemCollection* item, bool isCollectingFromPlacer) override {
        removed.emplace_back(item, isCollectingFromPlacer);
    }
};

class HandsScene : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        inventory = hub->inventoryManager.get();
        ASSERT_NE(inventory, nullptr) << "the gameplay scene carries the inventory";
        hands = player->itemsHolder.get();
        ASSERT_NE(hands, nullptr);

        for (const char* clip : {"card", "drop", "throw"}) audio->AddClip(clip, 0.5f);
        GameObject* soundObject = world().CreateGameObject("Sound");
        sounds = soundObject->AddComponent<SoundManager>();
        sounds->efxSource = world().CreateGameObject("Efx")->AddComponent<AudioSource>();
        sounds->efxSource->playOnAwake = false;
        sounds->CARDCOLLECTION = AudioClip{"card"};
        sounds->DROPSOUND = AudioClip{"drop"};
        world().Step(0.2);
        audio->log().Clear();
    }

    Vector3 Eye() { return look->transform().position(); }

    /// A collectable with a 0.3 box at `at`, with a throw-noise clip and a hand model of its kind.
    Pranklore_5::ItemCollection* Item(ItemName kind, Vector3 at, bool inventoryItem = true) {
        GameObject* o = Box(std::string("Item ") + platform::EnumName(kind) + std::to_string(++made_), at,
                            Vector3{0.3f, 0.3f, 0.3f});
        o->SetLayer(LayerMask::NameToLayer("interactable"));
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* item = o->AddComponent<Pranklore_5::ItemCollection>();
        item->itemName = kind;
        item->isInventoryItem = inventoryItem;
        item->objectCollider = o->GetComponent<platform::BoxCollider>();
        AudioClipType noise;
        noise._audioClip = AudioClip{"throw"};
        noise._clipType = SoundType::THROW_NOISE;
        item->audioClips = {noise};
        if (!hands->GetItemByItemName(kind)) {
            GameObject* model = world().CreateGameObject(std::string("Hand ") + platform::EnumName(kind),
                                                         &look->transform());
            model->SetActive(false);
            DummyItem dummy;
            dummy.itemName = kind;
            dummy.itemObjects = {model};
            hands->handItems.push_back(dummy);
        }
        Frames(1);  // starts: the start rotation and own body are recorded
        return item;
    }
    /// An item somewhere beside the player, collected through its full flight.
    Pranklore_5::ItemCollection* Collected(ItemName kind, bool inventoryItem = true) {
        auto* item = Item(kind, Eye() + Vector3{1.0f, -0.4f, 1.5f}, inventoryItem);
        item->OnInteraction();
        world().Step(1.05);
        return item;
    }
    DummyItem& HandModel(ItemName kind) { return *hands->GetItemByItemName(kind); }
    std::size_t Played(const char* clip) { return audio->log().Count(platform::AudioOperation::Play, clip); }
    std::size_t OneShots(const char* clip) { return audio->log().Count(platform::AudioOperation::PlayOneShot, clip); }
    static float Horizontal(Vector3 v) { return platform::Magnitude(Vector3{v.x, 0, v.z}); }

    InventoryManager* inventory = nullptr;
    ItemsHolder* hands = nullptr;
    SoundManager* sounds = nullptr;

private:
    int made_ = 0;
};
