/*
 * Checks how sound requests become playback by reading the audio system's log of operations and
 * the state of the sources. Each test gets a fresh world with one SoundManager wired to separate
 * effect, click and alert sources, and a log emptied after start-up. Later tests add components
 * that play by index through the manager, change a volume after a delay or swap the ambient sound
 * at a trigger. Delays are counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "game_core/sound/SoundChange.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/sound/SoundUtility.h"
#include "game_core/sound/SoundVolumeRate.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using platform::AudioOperation;
using platform::AudioSystem;
using SoundEfect = SoundManager::SoundEfect;

namespace {

AudioClip Clip(const char* name) { return AudioClip{name}; }

struct SoundManagerTest : ::testing::Test {
    testing_support::TestWorld w;
    SoundManager* manager = nullptr;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        audio = &w->GetOrAddSystem<AudioSystem>();
        for (const char* clip : {"scream", "door", "click", "alert", "run", "a", "b"}) audio->AddClip(clip, 1.0f);
        GameObject* go = w->CreateGameObject("Sound");
        // The manager's own source, apart from the three it is given below; stopping RUNNING acts
        // on this one.
        auto* own = go->AddComponent<AudioSource>();
        own->playOnAwake = false;
        manager = go->AddComponent<SoundManager>();
        manager->efxSource = MakeSource("Efx");
        manager->clickSource = MakeSource("Click");
        manager->TrapAlertSource = MakeSource("Alert", "alert");
        manager->SCREAM = Clip("scream");
        manager->OPEN_DOOR = Clip("door");
        manager->BUTTONCLICKSOUND = Clip("click");
        manager->RUNNING = Clip("run");
        // One frame lets the components start. Clearing the log after it means a test counts just
        // the operations it causes.
        w.Frame();
        audio->log().Clear();
    }
    // Each source sits on an object of its own, whose name is how the log identifies it. Play on
    // awake is off, so a source found playing was started by a request.
    AudioSource* MakeSource(const char* name, const char* clip = "") {
        auto* s = w->CreateGameObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = Clip(clip);
        return s;
    }
    std::size_t Plays() const { return audio->log().Count(AudioOperation::Play, ""); }
};

TEST_F(SoundManagerTest, IsTheInstanceAndKeptAcrossLoads) {
    EXPECT_EQ(SoundManager::instance.get(), manager);
    EXPECT_TRUE(manager->gameObject().keptAcrossLoads());
}

TEST_F(SoundManagerTest, EffectsPlayTheirClipOnTheOneEffectsSource) {
    manager->PlaySound(SoundEfect::SCREAM);
    manager->PlaySound(SoundEfect::OPEN_DOOR);
    EXPECT_EQ(manager->efxSource->clip.name, "door") << "the second effect cuts the first";
    EXPECT_TRUE(manager->efxSource->isPlaying());
    // PlaySound sets full volume, unlike PlaySingle, which takes the volume it is given.
    EXPECT_FLOAT_EQ(manager->efxSource->volume, 1);
    EXPECT_EQ(audio->log().Count(AudioOperation::Play, "scream"), 1u);
    EXPECT_EQ(audio->log().Count(AudioOperation::Play, "door"), 1u);
}

TEST_F(SoundManagerTest, SomeEffectsPlayNothing) {
    // Leaves a known clip and a volume of 0.7 on the effects source. A request that plays nothing
    // but still touched the source would change one of them.
    manager->PlaySingle(Clip("scream"), 0.7f);
    audio->log().Clear();
    for (SoundEfect e : {SoundEfect::BREATH, SoundEfect::TrapAlert}) manager->PlaySound(e);
    EXPECT_TRUE(audio->log().records().empty());
    EXPECT_EQ(manager->efxSource->clip.name, "scream");
    EXPECT_FLOAT_EQ(manager->efxSource->volume, 0.7f);
    manager->clickSource = nullptr;
    manager->PlaySound(SoundEfect::CLICK);
    EXPECT_TRUE(audio->log().records().empty()) << "no click source, no click";
}

// One-shots are logged as an operation of their own, so a single record also shows that no
// ordinary play went with the click.
TEST_F(SoundManagerTest, ClickIsAOneShotOnTheClickSource) {
    manager->PlaySound(SoundEfect::CLICK);
    ASSERT_EQ(audio->log().records().size(), 1u);
    EXPECT_EQ(audio->log().records()[0].operation, AudioOperation::PlayOneShot);
    EXPECT_EQ(audio->log().records()[0].source, "Click");
}

TEST_F(SoundManagerTest, PlaySingleOfASourceStopsItAfterItsDelayOnScaledTime) {
    AudioSource* alert = manager->TrapAlertSource.get();
    // Looping keeps the end of the clip from stopping the source, so the stop has to come from the
    // delay.
    alert->loop = true;
    manager->PlaySingle(alert, 5);
    // Five seconds are 300 frames: after 299 the source still plays, and the next one stops it.
    w.Frame(299);
    EXPECT_TRUE(alert->isPlaying());
    w.Frame();
    EXPECT_FALSE(alert->isPlaying());
    manager->PlaySingle(alert, 0);
    w.Frame(600);
    EXPECT_TRUE(alert->isPlaying()) << "a delay of 0 never stops it";
}

TEST_F(SoundManagerTest, StopSoundStopsOnlyRunningOnTheManagersOwnSource) {
    auto* own = manager->GetComponent<AudioSource>();
    own->clip = Clip("run");
    own->loop = true;
    own->Play();
    // The source holds the running clip throughout, so it is the requested effect that decides,
    // not what is playing.
    manager->StopSound(SoundEfect::SCREAM);
    EXPECT_TRUE(own->isPlaying());
    manager->StopSound(SoundEfect::RUNNING);
    EXPECT_FALSE(own->isPlaying());
}

TEST_F(SoundManagerTest, RandomizedPitchStaysForLaterEffects) {
    manager->RandomizeSfx({Clip("a"), Clip("b")});
    // The pitch is random, so the test checks its range and that the clip is one of the two given.
    // Playing another effect resets the volume but leaves the pitch as it was.
    const float pitch = manager->efxSource->pitch;
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);
    EXPECT_TRUE(manager->efxSource->clip.name == "a" || manager->efxSource->clip.name == "b");
    manager->PlaySound(SoundEfect::SCREAM);
    EXPECT_FLOAT_EQ(manager->efxSource->pitch, pitch);
}

TEST_F(SoundManagerTest, SoundUtilityPlaysItsClipsByIndexThroughTheManager) {
    auto* utility = w->CreateGameObject("Util")->AddComponent<SoundUtility>();
    utility->Sounds = {Clip("a"), Clip("b")};
    // The message finds the method by name, so renaming it breaks such callers without a compile
    // error. Indexes count from zero: 1 is "b".
    utility->gameObject().SendMessage("PlaySoundOneShot", 1);
    EXPECT_EQ(manager->efxSource->clip.name, "b");
    utility->PlaySoundOneShot(5);
    EXPECT_EQ(manager->efxSource->clip.name, "b") << "an index outside the list plays nothing";
    EXPECT_TRUE(platform::Log::Contains("no sound at index 5"));
}

TEST_F(SoundManagerTest, SoundVolumeRateChangesTheVolumeOnceAfterItsDelay) {
    GameObject* go = w->CreateGameObject("Ambient");
    auto* source = go->AddComponent<AudioSource>();
    auto* rate = go->AddComponent<SoundVolumeRate>();
    rate->soundLevelAtStart = 0.2f;
    rate->soundLevelToAlterAfter = 0.8f;
    rate->timeToAlterSoundLevel = 1;
    // The first frame sets the starting volume and begins the wait. One second is 60 more frames,
    // so the volume is still 0.2 after 60 frames in all and 0.8 after 61.
    w.Frame();
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    w.Frame(59);
    EXPECT_FLOAT_EQ(source->volume, 0.2f);
    w.Frame();
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(SoundManagerTest, SoundChangeSwapsTheAmbientSoundWhenThePlayerWalksIn) {
    auto* night = MakeSource("Night", "a");
    night->loop = true;
    night->Play();
    GameObject* area = w->CreateGameObject("Area");
    area->transform().SetPosition({10, 0, 0});
    area->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    auto* change = area->AddComponent<SoundChange>();
    change->nightSound = night;
    change->internalSound = Clip("b");
    GameObject* exit = w->CreateGameObject("Exit");
    exit->SetActive(false);
    change->exitCollider = exit;

    // The untagged body is put in the area first and alone, so if the night sound stopped now, any
    // collider would be enough to trigger the change.
    GameObject* stranger = w->CreateGameObject("Stranger");
    stranger->AddComponent<platform::SphereCollider>();
    stranger->transform().SetPosition({10, 0, 0});
    w.Frame(2);
    EXPECT_TRUE(night->isPlaying()) << "only the player's collider counts";

    GameObject* player = w->CreateGameObject("Player");
    ASSERT_TRUE(player->SetTag("Player"));
    player->AddComponent<platform::SphereCollider>();
    player->transform().SetPosition({10, 0, 0});
    w.Frame();
    // The whole swap happens in one frame. The area switches itself off and the exit object on, so
    // the area cannot fire again while it stays off.
    EXPECT_FALSE(night->isPlaying());
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_FALSE(area->activeSelf());
    EXPECT_EQ(audio->log().Count(AudioOperation::PlayOneShot, "b"), 1u) << "a one-shot at the area";
}

}  // namespace
