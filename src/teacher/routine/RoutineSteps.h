#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class WayPointMovement;

/// The timed steps of her routine that can be pending, each a delayed call on her navigator.
enum class RoutineStep : std::uint8_t {
    Stay,     ///< her routine's next step, after a stay or a wait ("NextStep")
    SetOff,   ///< the set-off for her task after her walk to the pupil ("DoActionsBeforeStartNavigation")
    Resume,   ///< the resume after a chase, a hit or an encounter ("StartMovementAfterChaseEnd")
    Release,  ///< a distraction point's release to her routine ("DistractEnd")
};
inline constexpr std::size_t kRoutineStepCount = 4;

/// What takes her over from her routine.
enum class Takeover : std::uint8_t {
    Chase,        ///< from her alert to any end of the chase
    Catch,        ///< from the catch to the revive's escape; a fail screen keeps it for good
    Hit,          ///< a thrown item stopped her, until its resume
    Stun,         ///< the stun gun, until she comes to
    Encounter,    ///< a trap she stepped into or an item she fell for, until its resume
    Distraction,  ///< a distraction point draws her; her own steps go to it from here
    WalkToPupil,  ///< her walk to where the pupil was, until she stops there
    LevelEnd,     ///< her object switched off: the level is over for her
};
inline constexpr std::size_t kTakeoverCount = 8;

/// The one place that holds her routine's pending steps. Each state that takes her over begins
/// here: what her routine left pending is dropped (the state's own end sets her going again: the
/// resume after a hit, an escape or a revive, the stun's next step, the set-off after her walk to
/// the pupil), and while it lasts no step of her routine runs. A step that comes due while a
/// state other than its own holds her is dropped too. A distraction point's start that comes
/// while she is held is handed back once nothing holds her.
class RoutineSteps {
public:
    explicit RoutineSteps(WayPointMovement& navigator) : navigator_(navigator) {}

    /// Schedules `step` after `delay` s, in place of one of its kind still pending. `owner` is the
    /// state whose end the step is: its coming due ends that state.
    void Schedule(RoutineStep step, float delay, std::optional<Takeover> owner = {});
    /// Drops `step` if pending, and ends the state whose end it was.
    void Drop(RoutineStep step);
    /// Drops every pending step, and ends the states whose ends they were.
    void DropAll();
    bool IsPending(RoutineStep step) const;
    /// `who` takes her over.
    void Begin(Takeover who);
    /// `who` lets her go; what it held back is handed back once nothing holds her.
    void End(Takeover who);
    /// A state that stops her routine holds her (a distraction does not: her steps go to it).
    bool IsHeld() const { return held_ != 0; }
    bool IsHeldBy(Takeover who) const { return (held_ & Bit(who)) != 0; }
    /// The first state that holds her (meaningful only while she is held).
    Takeover FirstHeld() const;
    /// Asked by a step's own method as it runs: true when it may go on. A call that is not the
    /// step's delayed call coming due (a direct call) always goes on.
    bool Fire(RoutineStep step);
    /// The navigator's method that runs `step`.
    static std::string_view MethodOf(RoutineStep step);
    static std::string_view NameOf(Takeover who);

private:
    static std::uint32_t Bit(Takeover who) { return 1u << static_cast<unsigned>(who); }
    struct Pending {
        bool pending = false;
        std::optional<Takeover> owner;
    };
    Pending& At(RoutineStep step) { return steps_[static_cast<std::size_t>(step)]; }
    const Pending& At(RoutineStep step) const { return steps_[static_cast<std::size_t>(step)]; }
    void Cancel(RoutineStep step);

    WayPointMovement& navigator_;
    std::array<Pending, kRoutineStepCount> steps_{};
    std::uint32_t held_ = 0;
};
