#pragma once

// What every whole-game benchmark starts from: an empty in-memory store, a fixed clock, fresh
// analytics and the shipped content, with the world its own to create.

#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"

struct FreshInstall {
    std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::OpenInMemory();
    platform::ManualClock clock{platform::DateTime{2026, 5, 17, 9, 30, 0}};
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;

    FreshInstall() {
        platform::PreferenceStore::SetCurrent(store.get());
        platform::Clock::SetCurrent(&clock);
        platform::sdk::Analytics::ResetCurrent();
        platform::Log::SetEcho(false);
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    }
    ~FreshInstall() {
        world.reset();
        platform::PreferenceStore::SetCurrent(nullptr);
    }
    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;
};
