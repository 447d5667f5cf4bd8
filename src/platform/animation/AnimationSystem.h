#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"

namespace platform {

class Animator;

/// Steps every enabled animator of the world on scaled time, and keeps the world's controllers
/// once loaded.
class AnimationSystem : public WorldSystem {
public:
    /// A system with no controllers loaded yet.
    explicit AnimationSystem(World& world) : world_(world) {}

    /// Steps every enabled animator by the scaled frame time; nothing moves at time scale 0.
    void Animate(float dt, float unscaledDt) override;

    /// The controller by name, read from content/animators/<name>.json on first use. Null, with
    /// an error line, when it is missing or broken.
    std::shared_ptr<const AnimatorController> Controller(std::string_view name);
    /// Reads a controller from JSON text and keeps it under `name` (tests, tools), which also
    /// becomes a known asset of the content. False, with the errors, when it is broken.
    bool AddController(const std::string& name, const std::string& jsonText, std::vector<LoadError>& errors);
    /// Drops the controllers read from content that no animator uses; they are read again when
    /// next asked for. Those added from text stay, having no file to be read again from.
    int UnloadUnusedAssets() override;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    World& world_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;  // null: broken
    std::set<std::string, std::less<>> addedFromText_;
    std::vector<Animator*> animators_;  // null where one left since the last compaction
    bool dirty_ = false;
};

}  // namespace platform
