/*
 * Keeps two things for a world: the list of animators to step each frame and a map of controllers
 * by name. Animators enter and leave the list through Add and Remove, and each holds its own index
 * in slot_, with -1 for not listed. Animate closes the gaps that Remove leaves.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

namespace platform {

void AnimationSystem::Animate(float dt, float) {
    if (dt > 0)
        // By index: an event may create animators, which are appended and stepped too.
        for (std::size_t i = 0; i < animators_.size(); ++i)
            if (Animator* animator = animators_[i]) animator->Step(dt);
    if (!dirty_) return;
    std::size_t kept = 0;
    for (Animator* animator : animators_)
        if (animator) {
            // The index must follow the move: [A, null, C] becomes [A, C] and C's slot_ goes from
            // 2 to 1, or a later Remove would clear the wrong entry.
            animator->slot_ = static_cast<int>(kept);
            animators_[kept++] = animator;
        }
    animators_.resize(kept);
    dirty_ = false;
}

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    std::vector<LoadError> errors;
    auto controller = AnimatorController::Load(world_.content(), std::string(name), errors);
    for (const LoadError& e : errors) Log::Error(e.ToString());
    // A failed load is stored too, as null, so its errors are logged once and not on every
    // request.
    controllers_.emplace(std::string(name), controller);
    return controller;
}

int AnimationSystem::UnloadUnusedAssets() {
    int freed = 0;
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        // Held by the map alone: no animator runs it.
        if (it->second && it->second.use_count() == 1 && !addedFromText_.count(it->first)) {
            it = controllers_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

bool AnimationSystem::AddController(const std::string& name, const std::string& jsonText,
                                    std::vector<LoadError>& errors) {
    const std::string file = "animator controller " + name;
    std::string problem;
    const auto json = ParseContentJson(jsonText, problem);
    if (!json) {
        errors.push_back(LoadError{file, "", "", problem});
        return false;
    }
    auto controller = AnimatorController::FromJson(*json, name, file, errors);
    if (!controller) return false;
    // Replaces a controller already kept under this name; animators running the old one hold it by
    // their own shared pointer until they set a controller again.
    controllers_[name] = std::move(controller);
    addedFromText_.insert(name);
    world_.content().AddAsset(AnimatorControllerKind::kind, name);
    return true;
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.slot_ >= 0) return;
    animator.slot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.slot_ < 0) return;
    // Cleared, not erased, because an event sent during Animate may switch an animator off, and
    // erasing would shift the entries still to be stepped.
    animators_[static_cast<std::size_t>(animator.slot_)] = nullptr;
    animator.slot_ = -1;
    dirty_ = true;
}

}  // namespace platform
