#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/TestComponents.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

/// A world with one object "A" carrying a Recorder, and a journal of callbacks.
struct TweenTest : ::testing::Test {
    testing_support::TestWorld w;
    platform::GameObject* go = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        go = w->CreateGameObject("A");
        recorder = go->AddComponent<Recorder>();
        w.Frame();
        Journal().Clear();
    }
    platform::Transform& t() { return go->transform(); }
    static testing_support::Journal& Journal() { return testing_support::TheJournal(); }
    /// A completion callback that notes `label`.
    static std::function<void()> Note(std::string label) {
        return [label] { Journal().Add(label); };
    }
    std::size_t Active() { return w->GetOrAddSystem<platform::TweenSystem>().ActiveCount(); }
};
