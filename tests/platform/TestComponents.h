#pragma once

// Purpose-built components for the engine tests: each hook writes a line to the journal.

#include <string>
#include <vector>

#include "platform/core/Codecs.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

PL_ENUM(Mood, NONE = -1, CALM = 1, ANGRY)

struct Entry {
    PL_RECORD(Entry, name, count, mood)
    std::string name;
    int count = 0;
    Mood mood = Mood::NONE;
};

struct TestClip {
    static constexpr const char* kind = "test clip";
};

class Recorder : public platform::Behaviour {
    PL_COMPONENT(Recorder, platform::Behaviour)
    PL_FIELDS(label, number, ratio, flag, target, other, others, offset, entries, spawn, mask, clip)
    PL_METHODS(Ping, PingInt, PingFloat, PingString, Blink, PingAll)

    /// The label the next Recorder is created with, so even its Awake is told apart.
    inline static std::string nextLabel = "r";
    std::string label = nextLabel;
    int number = 0;
    float ratio = 0;
    bool flag = false;
    platform::Ref<platform::GameObject> target;
    platform::Ref<Recorder> other;
    std::vector<platform::Ref<platform::Transform>> others;
    platform::Vector3 offset{0, 0, 0};
    std::vector<Entry> entries;
    platform::TemplateRef spawn;
    platform::LayerMaskValue mask;
    platform::AssetRef<TestClip> clip;

    int updates = 0;
    float lastDelta = -1;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates == 0) Note("FirstUpdate");
        ++updates;
        lastDelta = platform::Time::deltaTime();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Paused" : "Resumed"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Ping() { Note("Ping"); }
    /// A class-wide operation, called by name like a member.
    static void PingAll() { testing_support::TheJournal().Add("Recorder.PingAll"); }
    void PingInt(int v) { Note("PingInt " + std::to_string(v)); }
    void PingFloat(float v) { Note("PingFloat " + std::to_string(static_cast<int>(v * 10))); }
    void PingString(std::string s) { Note("PingString " + s); }
    platform::Routine Blink() {
        Note("Blink on");
        co_await platform::WaitForSeconds{0.5f};
        Note("Blink off");
    }

    void Note(const std::string& what) { testing_support::TheJournal().Add(label + "." + what); }
};

/// Overrides no per-frame hook.
class Quiet : public platform::Behaviour {
    PL_COMPONENT(Quiet, platform::Behaviour)
};

/// Starts before ordinary components.
class Early : public Recorder {
    PL_COMPONENT(Early, Recorder)
};

class LateRecorder : public Recorder {
    PL_COMPONENT(LateRecorder, Recorder)
    void LateUpdate() override { Note("LateUpdate"); }
};

/// Creates an object with a Recorder from its Start.
class SpawnOnStart : public platform::Behaviour {
    PL_COMPONENT(SpawnOnStart, platform::Behaviour)
    void Start() override {
        testing_support::TheJournal().Add("spawner.Start");
        Recorder::nextLabel = "spawned";
        world().CreateGameObject("Spawned")->AddComponent<Recorder>();
        Recorder::nextLabel = "r";
    }
};

/// Notes every per-frame hook, to check their order within a frame.
class PhaseProbe : public platform::Behaviour {
    PL_COMPONENT(PhaseProbe, platform::Behaviour)
    void FixedUpdate() override { testing_support::TheJournal().Add("FixedUpdate"); }
    void Update() override { testing_support::TheJournal().Add("Update"); }
    void LateUpdate() override { testing_support::TheJournal().Add("LateUpdate"); }
};

/// Asks the application to close from its first Update.
class QuitOnUpdate : public platform::Behaviour {
    PL_COMPONENT(QuitOnUpdate, platform::Behaviour)
    void Update() override {
        testing_support::TheJournal().Add("quitter.Update");
        platform::Application::Quit();
    }
};

/// Registers the test components above; the test program calls it once.
void RegisterTestComponents();
