#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

struct RoutineState;

/// A component that can be enabled and disabled, and that runs routines and delayed calls.
class Behaviour : public Component {
    PL_COMPONENT(Behaviour, Component)

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` at once up to its first wait. Refused (empty handle, error logged)
    /// when the object is inactive or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    /// Starts the routine method registered under `method`.
    void StartCoroutine(std::string_view method);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    std::size_t RunningRoutineCount() const { return routines_.size(); }

    /// Calls the method registered under `method` after `delay` seconds of scaled time.
    void Invoke(std::string_view method, float delay);
    /// The same, then every `rate` seconds.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

protected:
    Behaviour() = default;
    ~Behaviour() override;

private:
    friend class World;
    friend class Scheduler;
    bool enabled_ = true;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace platform
