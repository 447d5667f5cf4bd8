/*
 * Checks when a source counts as playing, where its time stands, and what the audio log records
 * for its operations. The fixture registers three clips of 0.5, 1 and 2 s and a source on a child
 * object; the tests start sounds, advance the world by seconds or by frames, and read the results
 * back. The audio system belongs to the world and holds the clips, the log and the point sounds,
 * so stepping the world is what moves sound forward.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

struct AudioSourceTest : ::testing::Test {
    TestWorld w;
    // Initialized from w, so w must stay declared above it: members are built in declaration
    // order.
    AudioSystem& audio = w->GetOrAddSystem<AudioSystem>();
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        audio.AddClip("Beep", 0.5f);
        audio.AddClip("Line", 1.0f);
        audio.AddClip("Music", 2.0f);
        GameObject* house = w->CreateGameObject("House");
        // The parent gives the source its logged path, House/Speaker.
        speaker = w->CreateGameObject("Speaker", &house->transform());
        speaker->transform().SetPosition(Vector3{1, 2, 3});
        source = speaker->AddComponent<AudioSource>();
    }
    void PlayMain(const char* clip, bool loop = false) {
        source->clip = {clip};
        source->loop = loop;
        source->Play();
    }
    const std::vector<AudioRecord>& Records() { return audio.log().records(); }
};

TEST_F(AudioSourceTest, IsPlayingLastsTheClipsLengthDividedByThePitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // One second at 60 frames a second: pitch 2 halves it to 30 frames, 0.5 doubles it to 120, and
    // -1 counts by its size, giving 60 again.
    for (const Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}, Case{-1, 60}}) {
        source->pitch = c.pitch;
        PlayMain("Line");
        // One frame short of the end, so that the next frame must be the one that finishes it.
        w.Frame(c.frames - 1);
        EXPECT_TRUE(source->isPlaying()) << c.pitch;
        w.Frame();
        EXPECT_FALSE(source->isPlaying()) << c.pitch;
        EXPECT_EQ(source->time(), 0);
    }
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStoppedAndItsTimeComesRound) {
    PlayMain("Music", true);
    w->Step(5.0);
    EXPECT_TRUE(source->isPlaying());
    // 5 s into a looping 2 s clip is two full rounds and 1 s of the third.
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheMainClipWithoutStoppingIt) {
    PlayMain("Music", true);
    w->Step(0.25);
    source->PlayOneShot({"Beep"});
    w->Step(1.0);
    EXPECT_TRUE(source->isPlaying());
    // The main clip has run 0.25 + 1.0 s. The one-shot began and ended meanwhile without moving
    // that time.
    EXPECT_NEAR(source->time(), 1.25f, 1e-4f);

    // Over a clip that ends first, the one-shot keeps the source playing until its own end.
    PlayMain("Line");
    source->PlayOneShot({"Music"});
    // Line is over after 1 s, but the 2 s one-shot still has 0.5 s left.
    w->Step(1.5);
    EXPECT_TRUE(source->isPlaying());
    w->Step(0.5);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot({"Music"});
    source->Stop();  // stops the one-shots too
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayCutsTheMainClipAndStartsTheNewOneFromItsBeginning) {
    PlayMain("Music");
    w->Step(1.0);
    PlayMain("Line");
    EXPECT_EQ(source->time(), 0);
    w->Step(1.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySoundWhichKeepsReportingThatItPlays) {
    PlayMain("Line");
    source->PlayOneShot({"Beep"});
    AudioSource::PlayClipAtPoint({"Beep"}, Vector3{0, 0, 0});
    w->Step(0.25);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    w->Step(3.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    EXPECT_EQ(audio.pointSoundCount(), 1u);
    AudioListener::SetPause(false);
    w->Step(0.25);
    EXPECT_EQ(audio.pointSoundCount(), 0u);
    w->Step(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APausedSourceHoldsItsPlaceAndGoesOnWhenUnpaused) {
    PlayMain("Line");
    w->Step(0.5);
    source->Pause();
    // Unlike the listener's pause, a source's own pause makes it report that it isn't playing,
    // while its time stays put.
    EXPECT_FALSE(source->isPlaying());
    w->Step(2.0);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    w->Step(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnUnscaledTime) {
    w->SetTimeScale(0);
    PlayMain("Line");
    w->Step(1.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheLogRecordsEveryOperationWithFrameSourceClipAndVolume) {
    std::vector<std::string> heard;
    const int id = audio.log().AddListener([&](const AudioRecord& r) { heard.push_back(EnumName(r.operation)); });
    source->volume = 0.8f;
    w.Frame(2);
    PlayMain("Music", true);
    // The one-shot's scale multiplies the source's volume: 0.5 x 0.8 gives the 0.4 expected below.
    source->PlayOneShot({"Beep"}, 0.5f);
    w.Frame();
    source->Pause();
    source->UnPause();
    source->Stop();
    // A point sound doesn't go through this source, so 0.7 is logged as given, under the name One
    // shot audio.
    AudioSource::PlayClipAtPoint({"Beep"}, Vector3{4, 5, 6}, 0.7f);
    AudioListener::SetPause(true);
    AudioListener::SetPause(true);  // no change, no record
    AudioListener::SetPause(false);

    struct Expected {
        AudioOperation operation;
        const char* source;
        const char* clip;
        float volume;
        int frame;
    };
    const Expected expected[] = {
        {AudioOperation::Play, "House/Speaker", "Music", 0.8f, 2},
        {AudioOperation::PlayOneShot, "House/Speaker", "Beep", 0.4f, 2},
        {AudioOperation::Pause, "House/Speaker", "Music", 0.8f, 3},
        {AudioOperation::UnPause, "House/Speaker", "Music", 0.8f, 3},
        {AudioOperation::Stop, "House/Speaker", "Music", 0.8f, 3},
        {AudioOperation::PlayOneShot, "One shot audio", "Beep", 0.7f, 3},
        {AudioOperation::Pause, "AudioListener", "", 1, 3},
        {AudioOperation::UnPause, "AudioListener", "", 1, 3},
    };
    ASSERT_EQ(Records().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const AudioRecord& r = Records()[i];
        EXPECT_EQ(r.operation, expected[i].operation) << i;
        EXPECT_EQ(r.source, expected[i].source) << i;
        EXPECT_EQ(r.clip, expected[i].clip) << i;
        EXPECT_NEAR(r.volume, expected[i].volume, 1e-6f) << i;
        EXPECT_EQ(r.frame, expected[i].frame) << i;
    }
    EXPECT_EQ(Records()[0].position, (Vector3{1, 2, 3}));
    EXPECT_EQ(Records()[5].position, (Vector3{4, 5, 6}));
    // Two frames at 1/60 s make t 0.033.
    EXPECT_EQ(Records()[0].ToString(), "frame 2 t=0.033 Play House/Speaker clip=Music volume=0.8");
    EXPECT_EQ(heard.size(), std::size(expected));

    audio.log().RemoveListener(id);
    audio.log().Clear();
    // The source is already stopped, yet Stop still writes its record. The removed listener
    // doesn't hear it, so heard keeps its eight.
    source->Stop();
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(heard.size(), std::size(expected));
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingAPlayingOneStopsIt) {
    source->clip = {"Line"};
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source: House/Speaker"));
    EXPECT_TRUE(Records().empty());

    source->SetEnabled(true);  // plays on enable
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // The refused Play left no record; these two are the Play from enabling and the Stop from
    // disabling.
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1].operation, AudioOperation::Stop);

    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    speaker->SetActive(false);
    // The component is enabled here but its object is inactive, which is enough to drop the
    // one-shot without a record.
    source->PlayOneShot({"Beep"});
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Records().size(), 2u);
}

TEST_F(AudioSourceTest, AMissingOrUnknownClipIsRecordedButPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    PlayMain("Nope");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("No audio clip named 'Nope'"));
    source->PlayOneShot({});
    // The two Play calls are recorded, the first with an empty clip name. The one-shot with no
    // clip is not.
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0].clip, "");
    EXPECT_EQ(Records()[1].clip, "Nope");
}

TEST_F(AudioSourceTest, ASourceDestroyedWhilePlayingIsForgotten) {
    PlayMain("Music", true);
    w->Destroy(speaker);
    w.Frame(3);  // the system no longer steps it
    // Destruction stops the sound, and that Stop is the last record.
    EXPECT_EQ(Records().back().operation, AudioOperation::Stop);
    EXPECT_EQ(ClipLength({"Music"}), 2.0f);
    EXPECT_EQ(ClipLength({}), 0.0f);
}

}  // namespace
