#pragma once

// Small helpers for building worlds in tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace testing_support {

/// A project with the tags and layers tests use.
inline platform::Project TestProject() {
    platform::Project p;
    p.tags = {"Untagged", "Player", "Enemy", "Manager", "HUD", "MainCamera", "PlayerTrigger", "PlayerCam"};
    p.layers = {};
    p.layers[0] = "Default";
    p.layers[8] = "interactable";
    p.layers[9] = "Door";
    return p;
}

/// A world over in-memory content; scenes and templates are added as JSON text.
struct TestWorld {
    std::shared_ptr<platform::Content> content = platform::Content::InMemory(TestProject());
    std::unique_ptr<platform::World> world;

    explicit TestWorld(platform::WorldSettings settings = {}) {
        platform::Log::Clear();
        world = std::make_unique<platform::World>(content, settings);
    }
    platform::World* operator->() { return world.get(); }
    platform::World& operator*() { return *world; }

    void Frame(int n = 1) { world->StepFrames(n); }
};

/// A shared list of what happened, in order.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
    void Clear() { entries.clear(); }
    bool Has(const std::string& e) const {
        for (const auto& x : entries)
            if (x == e) return true;
        return false;
    }
    std::size_t CountOf(const std::string& e) const {
        std::size_t n = 0;
        for (const auto& x : entries) n += x == e;
        return n;
    }
};

inline Journal& TheJournal() {
    static Journal journal;
    return journal;
}

}  // namespace testing_support
