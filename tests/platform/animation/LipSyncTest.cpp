/*
 * Checks that a spoken line keeps its own clock on scaled time, gives way to a newer line, and
 * uses the object's audio source when there is one. The fixture registers two clips of known
 * length and one object. Each test then adds the component, plays a line and steps the world past
 * or just short of the moment it should end, reading the component and the audio log.
 */
#include <gtest/gtest.h>

#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

struct LipSyncTest : ::testing::Test {
    TestWorld w;
    AudioSystem& audio = w->GetOrAddSystem<AudioSystem>();
    GameObject* teacher = nullptr;

    void SetUp() override {
        audio.AddClip("Scold", 1.0f);
        audio.AddClip("Sigh", 0.5f);
        teacher = w->CreateGameObject("Teacher");
    }
};

TEST_F(LipSyncTest, ALineLastsItsClipsLengthOnScaledTimeAndItsClipIsRemembered) {
    auto* lips = teacher->AddComponent<LipSync>();
    w->SetTimeScale(0.5f);
    lips->Play({"Scold"});
    // At scale 0.5 the one-second clip needs 2 s of steps: 1.9 s play only 0.95 s of it, and the
    // next 0.1 s ends it.
    w->Step(1.9);
    EXPECT_TRUE(lips->isPlaying());
    w->Step(0.1);
    EXPECT_FALSE(lips->isPlaying());
    EXPECT_EQ(lips->currentClip().name, "Scold");
    w->SetTimeScale(0);
    lips->Play({"Sigh"});
    w->Step(5.0);
    EXPECT_TRUE(lips->isPlaying());
}

TEST_F(LipSyncTest, ANewLineCutsTheOnePlaying) {
    auto* lips = teacher->AddComponent<LipSync>();
    lips->Play({"Scold"});
    w->Step(0.25);
    lips->Play({"Sigh"});
    EXPECT_EQ(lips->currentClip().name, "Sigh");
    w->Step(0.5);
    EXPECT_FALSE(lips->isPlaying());
}

TEST_F(LipSyncTest, TheLineIsHeardThroughTheObjectsAudioSourceAndLoopsWithIt) {
    auto* lips = teacher->AddComponent<LipSync>();
    auto* source = teacher->AddComponent<AudioSource>();  // found at the first line, whatever the order
    source->loop = true;
    lips->Play({"Scold"});
    EXPECT_EQ(lips->audioSource.get(), source);
    EXPECT_EQ(source->clip.name, "Scold");
    EXPECT_TRUE(source->isPlaying());
    // Three times the clip's length, so the source's loop flag is what keeps the line going.
    w->Step(3.0);
    EXPECT_TRUE(lips->isPlaying());
    lips->Stop();
    EXPECT_FALSE(lips->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(audio.log().records().size(), 2u);
    EXPECT_EQ(audio.log().records()[0].operation, AudioOperation::Play);
    EXPECT_EQ(audio.log().records()[0].source, "Teacher");
    EXPECT_EQ(audio.log().records()[1].operation, AudioOperation::Stop);
}

TEST_F(LipSyncTest, WithoutASourceTheLineIsStillRecordedAndAnEndedLineNeedsNoStop) {
    auto* lips = teacher->AddComponent<LipSync>();
    lips->Play({"Sigh"});
    w->Step(1.0);
    lips->Stop();
    // Sigh ended by itself at 0.5 s, so the later Stop adds nothing to the log.
    ASSERT_EQ(audio.log().records().size(), 1u);
    EXPECT_EQ(audio.log().records()[0].clip, "Sigh");
    EXPECT_EQ(audio.log().records()[0].source, "Teacher");
}

}  // namespace
