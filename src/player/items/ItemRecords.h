#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/PlayerState.h"

/// One entry of an interactable's sound table.
struct AudioClipType {
    PL_RECORD(AudioClipType, name, _audioClip, _clipType, _audioPlayType, loopTime)

    /// A label for the authors only.
    std::string name;
    /// May be missing: the entry then only opens the sound range.
    AudioClip _audioClip;
    /// The sound this entry answers.
    SoundType _clipType = SoundType::THROW_NOISE;
    /// Once over the source, or as its looping clip.
    AudioPlayType _audioPlayType = AudioPlayType::PLAY_ONE_SHOT;
    /// Seconds a looping entry plays before the source stops. [Limit: >= 0]
    float loopTime = 0;
};

/// A model shown in the player's hands in place of a carried or worn item.
struct DummyItem {
    PL_RECORD(DummyItem, name, itemName, itemObjects, IsObjectEquipped)

    /// A label for the authors only.
    std::string name;
    /// The kind.
    ItemName itemName = ItemName::NONE;
    /// The model's objects.
    std::vector<Ref<GameObject>> itemObjects;
    /// The model is shown.
    bool IsObjectEquipped = false;

    /// Shows (`b` true) or hides the model and records it as equipped or not.
    void Toggle_Object(bool b);
};

/// Objects a placer switches when an item of one kind is placed on it or removed from it.
struct ItemBasedObjectsHandling {
    PL_RECORD(ItemBasedObjectsHandling, name, dependencyItem, objectsToManipulate, manipulationTime, disableOnApply)

    /// A label for the authors only.
    std::string name;
    /// The kind this entry answers.
    ItemName dependencyItem = ItemName::NONE;
    /// The objects switched.
    std::vector<Ref<GameObject>> objectsToManipulate;
    /// Seconds before each object switches, one per object.
    std::vector<float> manipulationTime;
    /// Placing the item also switches the placer off.
    bool disableOnApply = false;
};

/// The level instruction that picking up an item of a kind moves the level to.
struct ItemContextPair {
    PL_RECORD(ItemContextPair, itemName, contextToUpdate)

    /// The kind.
    ItemName itemName = ItemName::NONE;
    /// Index of the level instruction to show.
    int contextToUpdate = 0;
};

/// What a collectable needs in the hands to be held safely, and what the player suffers without it.
struct dependancyToCollectItem {
    PL_RECORD(dependancyToCollectItem, dependancyToCollect, changePlayerState)

    /// The kind the hands must show.
    ItemName dependancyToCollect = ItemName::NONE;
    /// The state the player gets when the dependency is not met.
    PlayerState changePlayerState = PlayerState::NONE;
};
