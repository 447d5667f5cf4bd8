#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Game.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Leaderboards.h"
#include "platform/sdk/WebProbe.h"
#include "platform/storage/PreferenceStore.h"

/// A fresh install: an empty in-memory store, a fixed clock, a fresh analytics service, an
/// offline network (the room service and the social kit fresh, no internet), an ad network with the default profile and every subsystem's static
/// state as a new application start has it.
class GameCoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = platform::PreferenceStore::OpenInMemory();
        ASSERT_NE(store_, nullptr);
        platform::PreferenceStore::SetCurrent(store_.get());
        platform::Clock::SetCurrent(&clock_);
        platform::sdk::Analytics::ResetCurrent();
        platform::sdk::WebProbe::Reset();
        platform::net::NetService::ResetCurrent();
        platform::net::NetService::Current().SetProfile(platform::net::NetProfile::Offline());
        platform::net::SocialNetwork::ResetCurrent();
        platform::sdk::AdNetwork::ResetCurrent();
        platform::sdk::LeaderboardService::ResetCurrent();
        platform::sdk::Browser::Reset();
        ResetGameStatics();
        platform::Log::Clear();
    }

    void TearDown() override {
        ResetGameStatics();
        platform::PreferenceStore::SetCurrent(nullptr);
        platform::Clock::SetCurrent(nullptr);
        platform::sdk::Analytics::ResetCurrent();
        platform::sdk::WebProbe::Reset();
        platform::net::NetService::ResetCurrent();
        platform::net::SocialNetwork::ResetCurrent();
        platform::sdk::AdNetwork::ResetCurrent();
        platform::sdk::LeaderboardService::ResetCurrent();
        platform::sdk::Browser::Reset();
    }

    platform::PreferenceStore& store() { return *store_; }
    /// The player answered the first-run privacy panel on an earlier start (consenting, the
    /// default), so the splash goes on to the menu without waiting for an answer.
    void ConsentAnsweredEarlier() { store_->SetInt("is_privacy_policy_shown", 1); }
    const std::vector<platform::sdk::AnalyticsEvent>& events() {
        return platform::sdk::Analytics::Current().Events();
    }

    std::unique_ptr<platform::PreferenceStore> store_;
    platform::ManualClock clock_{platform::DateTime{2026, 5, 17, 9, 30, 0}};
};
