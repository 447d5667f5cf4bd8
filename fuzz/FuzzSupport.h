#pragma once

// What every fuzz program shares: the game's types, the shipped content, and a fresh install
// around each input so one input never sees another's state.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/core/Clock.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/WebProbe.h"
#include "platform/storage/PreferenceStore.h"

namespace fuzzsupport {

/// Where the programs that need files write them: memory-backed when the system has it, as the
/// store syncs every commit to disk and a disk would set the pace.
inline std::filesystem::path ScratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The shipped content, opened once; inputs are added to it as text under names of their own.
inline const std::shared_ptr<platform::Content>& ShippedContent() {
    static const std::shared_ptr<platform::Content> content = [] {
        std::vector<platform::LoadError> errors;
        auto c = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        if (!c) {
            for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
            std::abort();
        }
        return c;
    }();
    return content;
}

/// Registers the game's types and keeps the log off stderr; for LLVMFuzzerInitialize.
inline void InitialiseGame() {
    platform::Log::SetEcho(false);
    RegisterGameTypes();
}

/// A new application start for the length of one input: an empty in-memory store, a fixed
/// clock, fresh analytics, an offline network, the static state reset and the log cleared.
class FreshInstall {
public:
    FreshInstall() : store_(platform::PreferenceStore::OpenInMemory()) {
        if (!store_) std::abort();
        platform::PreferenceStore::SetCurrent(store_.get());
        platform::Clock::SetCurrent(&clock_);
        platform::sdk::Analytics::ResetCurrent();
        platform::sdk::WebProbe::Reset();
        ResetGameStatics();
        platform::Log::Clear();
    }
    ~FreshInstall() {
        ResetGameStatics();
        platform::PreferenceStore::SetCurrent(nullptr);
        platform::Clock::SetCurrent(nullptr);
        platform::sdk::Analytics::ResetCurrent();
        platform::sdk::WebProbe::Reset();
        platform::Log::Clear();
    }
    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;

private:
    std::unique_ptr<platform::PreferenceStore> store_;
    platform::ManualClock clock_{platform::DateTime{2026, 5, 17, 9, 30, 0}};
};

}  // namespace fuzzsupport
