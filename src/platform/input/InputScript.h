#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/input/Input.h"

namespace platform {

/// One step of an input script.
struct InputAction {
    enum class Kind {
        Wait, Press, Release, Click, Joystick, Look, LookRelease, Key, WaitFor, Script, WalkTo, LookAt, TapAt, SwipeAt,
        Pause
    };
    Kind kind = Kind::Wait;
    double seconds = 0;  // Wait
    std::string path;    // Press, Release, Click, WaitFor; optional for Joystick and Look; Script: its name
    Vector2 value{0.0f}; // Joystick, Look; WalkTo: the point's x and z; SwipeAt: the movement in pixels
    Vector3 point{0.0f}; // LookAt, TapAt, SwipeAt
    float within = 0;    // WalkTo: units; LookAt: degrees
    std::string tag = "Player";  // WalkTo, LookAt: the tag of the object steered
    std::string camera;  // TapAt, SwipeAt: the tag of the object whose camera sees the point; empty: the main camera
    KeyCode key = KeyCode::None;
    bool paused = false;  // Pause: to the background (true) or back (false)
    bool ifShown = false; // Click: pressed only when the object is shown then, else skipped
    std::string Describe() const;
};

/// A list of timed input actions that drives a run: press or release a button by object path,
/// set the joystick, move the look pad, press a key, wait.
///
///   [{"wait": 1.5}, {"click": "Canvas/Pause"}, {"press": "Canvas/Jump"}, {"release": "Canvas/Jump"},
///    {"joystick": [0, 1]}, {"look": [0.5, 0]}, {"look": null}, {"key": "Escape"},
///    {"waitFor": "LoadingScreen/Continue"}, {"script": "ep1_level1_mouse_trap"},
///    {"walkTo": [2.5, -8], "within": 0.3}, {"lookAt": [1.5, 1.5, -10.3]},
///    {"tapAt": [0, 1.6, 5]}, {"swipeAt": [-1, 1.6, 5], "by": [40, 0]}, {"pause": true}]
///
/// Actions between two waits happen at the same moment, before the next frame runs. A script
/// that crosses scenes waits for what a scene shows rather than guessing its time: "waitFor"
/// holds until an active object has that path, and the waits after it count from then.
/// "script" plays another script of the same folder in place (by name, without ".json"), so a
/// level's script is written once and played both alone and inside a longer run.
/// "walkTo" holds the joystick toward a point on the floor, steering each frame relative to the
/// camera under the object tagged "Player" (or the main camera, when that object carries none),
/// until that object stands within "within" units (default 0.3); "lookAt" moves the look pad
/// until that camera faces a point within "within" degrees (default 2). With "tag", both steer
/// the object of that tag instead (the online teacher's avatar is tagged "Enemy"). Both hold the script like "waitFor", and log an error and go on after
/// 30 s, so a route that a wall or a closed door blocks shows up as a failure, not a hang.
/// "tapAt" touches the screen where the main camera sees a point of the world, and lets go in
/// the next frame, so the game's ray from the camera through the touch meets what is at that
/// point. "swipeAt" presses there, moves the touch by "by" pixels ([right, up]) in the next
/// frame and lets go in the frame after; it holds the script for those frames. Neither touches
/// the user interface. With "camera" (a tag), the touch lands where the camera on the object of
/// that tag sees the point instead (the pupil's own view is "PlayerCam"). A point behind the
/// camera, or no such camera, is logged and skipped.
/// "pause" is the platform sending the game to the background (true) or bringing it back (false).
/// A "click" with "ifShown": true presses its object only if it is shown at that moment and is
/// skipped otherwise: the privacy question a fresh store asks over a level started straight
/// away, answered by a level's script that is also played later in a longer run.
class InputScript {
public:
    /// `file` names the script in errors; the scripts it plays are looked for beside it.
    static std::optional<InputScript> Parse(const Json& json, const std::string& file, std::vector<LoadError>& errors);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<LoadError>& errors);

    /// Applies every action due by the world's unscaled time; call before each frame.
    /// `echo` hears each action as it is applied.
    void ApplyDue(World& world, const std::function<void(const InputAction&)>& echo = {});
    bool finished() const { return next_ >= actions_.size(); }
    /// Every action applied and the last wait over.
    bool ended(const World& world) const;
    /// The action the script holds at or waits to apply; null once every action is applied.
    const InputAction* current() const { return finished() ? nullptr : &actions_[next_]; }
    const std::vector<InputAction>& actions() const { return actions_; }

private:
    static bool ParseInto(const Json& json, const std::string& file, std::vector<LoadError>& errors,
                          std::vector<std::string>& playing, InputScript& script);
    void Apply(World& world, const InputAction& action) const;
    /// One frame of steering for WalkTo and LookAt; true once it has arrived or given up.
    bool Steer(World& world, const InputAction& action);
    /// One frame of a swipe; true once the touch is let go (or could not be placed).
    bool Swipe(World& world, const InputAction& action);
    double steerStartedAt_ = -1;
    int swipeStep_ = 0;
    Vector2 swipeFrom_{0.0f};
    std::vector<InputAction> actions_;
    std::size_t next_ = 0;
    double dueAt_ = 0;
};

/// Lets `pranklore validate` check every script under content/scripts/.
void RegisterInputScriptAssets();

}  // namespace platform
