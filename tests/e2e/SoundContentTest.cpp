/*
 * Loads the first scene of the content project in-process, plays two effects through its
 * SoundManager and checks what reached the audio system's log.
 */
#include <gtest/gtest.h>

#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

TEST(SoundContent, TheFirstSceneCarriesASoundManagerWhoseEffectsPlayTheirClips) {
    std::vector<LoadError> errors;
    auto content = Content::Open(PRANKLORE_CONTENT_DIR, errors);
    ASSERT_NE(content, nullptr);
    World world(content);
    ASSERT_TRUE(world.LoadSceneNow(content->project().firstScene));
    world.RunFrame();
    SoundManager* manager = SoundManager::instance.get();
    ASSERT_NE(manager, nullptr);
    auto& log = world.GetOrAddSystem<AudioSystem>().log();
    // Drops whatever the scene logged while starting, so the count below covers just the two calls
    // that follow.
    log.Clear();
    manager->PlaySound(SoundManager::SoundEfect::SCREAM);
    manager->PlaySound(SoundManager::SoundEfect::CLICK);
    // A wrong count ends the test here, since the lines below index records 0 and 1.
    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_EQ(log.records()[0].source, "SoundManager/Effects");
    EXPECT_EQ(log.records()[0].clip, "Scream");
    EXPECT_EQ(log.records()[1].operation, AudioOperation::PlayOneShot);
    EXPECT_EQ(log.records()[1].clip, "ButtonClick");
    // The effect lasts as long as its clip.
    world.Step(1.5);
    EXPECT_FALSE(manager->efxSource->isPlaying());
}

}  // namespace
