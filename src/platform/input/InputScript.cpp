/*
 * Turns a JSON list of actions into simulated input and plays it against a world's clock. Parsing
 * checks each action and lays played scripts out in place, so playback walks one flat list and has
 * no notion of nesting. Playback is driven by one ApplyDue call before each frame, which runs
 * actions until one has to wait for time, an object, a steering goal or a swipe. The position in
 * the list, the due time and the steering and swipe progress live in the script object, so one
 * object plays one run. Mistakes in a script reject it while loading; failures during play are
 * logged and the run goes on.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/render/Camera.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

// The array must hold exactly two numbers. When the second one fails, `out` can already hold the
// first, so callers must go by the result and not by `out`.
bool ReadPair(const Json& j, Vector2& out) {
    return j.is_array() && j.size() == 2 && JsonToFloat(j[0], out.x) && JsonToFloat(j[1], out.y);
}

/// A played script is named like a file of its folder, never by a path out of it.
bool IsScriptName(const std::string& name) {
    if (name.empty()) return false;
    // Dots and slashes are refused along with everything else outside letters, digits, '_' and
    // '-'. So "../other" fails at its first character, and "mouse.json" fails at the dot. The cast
    // matters because isalnum is undefined for a negative char.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// A failure adds exactly one error that carries the file but no position. The caller picks the
// list, which lets ParseInto read a played script into a private list and report it at the action
// that plays it.
std::optional<Json> ReadScriptJson(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::string problem;
    auto json = ReadContentJson(file, problem);
    if (!json) errors.push_back(LoadError{file.string(), "", "", problem});
    return json;
}

/// Where the main camera, or the camera on the object tagged `cameraTag`, sees `point`, in
/// screen pixels; false (logged) when it cannot.
bool ScreenPointOf(World& world, const Vector3& point, const std::string& cameraTag, const std::string& what,
                   Vector2& out) {
    GameObject* eye = cameraTag.empty() ? nullptr : world.FindWithTag(cameraTag);
    // A tag that matches no object, or an object without a camera, gives null and does not fall
    // back to the main camera. A wrong tag is therefore logged instead of quietly aiming through
    // another view.
    Camera* camera = cameraTag.empty() ? Camera::main() : eye ? eye->GetComponent<Camera>() : nullptr;
    if (!camera) {
        Log::Error("Input script: no " + (cameraTag.empty() ? std::string("main camera") : "camera tagged " + cameraTag) +
                   " for " + what);
        return false;
    }
    const Vector3 screen = camera->WorldToScreenPoint(point);
    // Written as a negation so that a depth that is not a number is refused too, as is a point
    // exactly in the camera's plane.
    if (!(screen.z > 0)) {
        Log::Error("Input script: the point is behind the " +
                   (cameraTag.empty() ? std::string("main camera") : "camera tagged " + cameraTag) + ": " + what);
        return false;
    }
    out = {screen.x, screen.y};
    return true;
}

bool ReadPoint(const Json& j, Vector3& out) {
    return j.is_array() && j.size() == 3 && JsonToFloat(j[0], out.x) && JsonToFloat(j[1], out.y) &&
           JsonToFloat(j[2], out.z);
}

// An empty path takes whichever T the world finds, which suits scenes with a single stick or pad.
// A given path must lead to an object that itself carries a T; there is no fallback to another
// one.
template <typename T>
T* FindControl(World& world, const std::string& path) {
    if (path.empty()) return world.FindObjectOfType<T>();
    GameObject* go = world.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// The text is used in error logs as well as for display. Seconds go through to_string and so show
// six decimals ("wait 1.500000"), while pairs and points use %g and stay short ("look (0.5, 0)").
std::string InputAction::Describe() const {
    auto pair = [&] {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(value.x), static_cast<double>(value.y));
        return std::string(buf);
    };
    switch (kind) {
        case Kind::Wait: return "wait " + std::to_string(seconds);
        case Kind::Press: return "press " + path;
        case Kind::Release: return "release " + path;
        case Kind::Click: return "click " + path;
        case Kind::Joystick: return "joystick " + pair();
        case Kind::Look: return "look " + pair();
        case Kind::LookRelease: return "look released";
        case Kind::Key: return "key " + EnumName(key);
        case Kind::Pause: return paused ? "to the background" : "back from the background";
        case Kind::WaitFor: return "seen " + path;
        case Kind::Script: return "script " + path;
        case Kind::WalkTo: return "walk to " + pair();
        case Kind::LookAt:
        case Kind::TapAt:
        case Kind::SwipeAt: {
            const char* verb = kind == Kind::LookAt ? "look at" : kind == Kind::TapAt ? "tap at" : "swipe at";
            char buf[128];
            std::snprintf(buf, sizeof buf, "%s (%g, %g, %g)", verb, static_cast<double>(point.x),
                          static_cast<double>(point.y), static_cast<double>(point.z));
            const std::string through = camera.empty() ? "" : " through " + camera;
            // A swipe at [-1, 1.6, 5] by [40, 0] with camera "PlayerCam" reads "swipe at (-1, 1.6,
            // 5) by (40, 0) through PlayerCam". Without a camera tag the last part is left out.
            return (kind == Kind::SwipeAt ? buf + (" by " + pair()) : std::string(buf)) + through;
        }
    }
    // Reached only by a kind outside the enumeration, since each enumerator returns above.
    return "?";
}

// Starts with an empty chain of playing scripts. On any error the partly filled script is dropped,
// so a caller never gets a list with bad actions in it.
std::optional<InputScript> InputScript::Parse(const Json& json, const std::string& file,
                                              std::vector<LoadError>& errors) {
    InputScript script;
    std::vector<std::string> playing;
    if (!ParseInto(json, file, errors, playing, script)) return std::nullopt;
    return script;
}

// Appends the actions of one script to `script` and calls itself for each script played. `playing`
// is the chain of files from the outermost script down to this one. Nearly all mistakes are noted
// and parsing goes on, so one pass reports many of them. The result is true only if this call
// added no error.
bool InputScript::ParseInto(const Json& json, const std::string& file, std::vector<LoadError>& errors,
                            std::vector<std::string>& playing, InputScript& script) {
    // The list may already hold errors of other scripts, so success is judged by growth from here
    // and not by emptiness.
    const std::size_t before = errors.size();
    auto fail = [&](std::size_t i, const std::string& message) {
        errors.push_back(LoadError{file, "", "[" + std::to_string(i) + "]", message});
    };
    if (!json.is_array()) {
        errors.push_back(LoadError{file, "", "", "an input script is a list of actions"});
        return false;
    }
    // Normalized, as the played paths below are, so that "scripts/./a.json" and "scripts/a.json"
    // compare equal in the check for a script playing itself.
    playing.push_back(std::filesystem::path(file).lexically_normal().string());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& a = json[i];
        std::string pathKey;
        if (a.is_object() && a.contains("path")) {
            // Does not skip the action, so a second mistake in it is reported as well.
            if (!a["path"].is_string()) fail(i, "\"path\" is an object path");
            else pathKey = a["path"].get<std::string>();
        }
        // The optional keys count only beside the action they belong to. These flags are therefore
        // worked out before the action key itself is known.
        const bool steering = a.is_object() && (a.contains("walkTo") || a.contains("lookAt"));
        // A negative value means "not given"; the walkTo and lookAt branches then put in their own
        // defaults. A given value must be above 0, which Steer relies on when it divides by the
        // distance.
        float within = -1;
        if (steering && a.contains("within") && (!JsonToFloat(a["within"], within) || within <= 0)) {
            fail(i, "\"within\" takes a distance or an angle above 0");
            continue;
        }
        if (steering && a.contains("tag") && (!a["tag"].is_string() || a["tag"].get<std::string>().empty())) {
            fail(i, "\"tag\" takes the tag of the object to steer");
            continue;
        }
        const bool clicking = a.is_object() && a.contains("click");
        if (clicking && a.contains("ifShown") && !a["ifShown"].is_boolean()) {
            fail(i, "\"ifShown\" takes true or false");
            continue;
        }
        const bool swiping = a.is_object() && a.contains("swipeAt");
        const bool touching = swiping || (a.is_object() && a.contains("tapAt"));
        if (touching && a.contains("camera") && (!a["camera"].is_string() || a["camera"].get<std::string>().empty())) {
            fail(i, "\"camera\" takes the tag of the object whose camera sees the point");
            continue;
        }
        // Counts the optional keys allowed for this action, so that exactly one key must remain.
        // {"walkTo": [2.5, -8], "within": 0.3} has two keys and one extra, which passes. {"wait":
        // 1, "within": 0.3} has two keys and no extra, and {"path": "A"} has one key and one
        // extra, so both are refused.
        const std::size_t extras = (a.contains("path") ? 1 : 0) + (steering && a.contains("within") ? 1 : 0) +
                                   (steering && a.contains("tag") ? 1 : 0) +
                                   (swiping && a.contains("by") ? 1 : 0) + (touching && a.contains("camera") ? 1 : 0) +
                                   (clicking && a.contains("ifShown") ? 1 : 0);
        if (!a.is_object() || a.size() != 1 + extras) {
            fail(i, "an action is an object with one action key (and, for joystick and look, an optional \"path\";"
                    " for walkTo and lookAt, an optional \"within\" and \"tag\"; for swipeAt, \"by\"; for tapAt"
                    " and swipeAt, an optional \"camera\"; for click, an optional \"ifShown\")");
            continue;
        }
        InputAction act;
        std::string key;
        // The size check above leaves exactly one key that passes this filter, so `key` is always
        // set and the order of the keys does not matter. A new optional key has to be added both
        // here and to the count.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (it.key() != "path" && !(steering && (it.key() == "within" || it.key() == "tag")) &&
                !(swiping && it.key() == "by") && !(touching && it.key() == "camera") &&
                !(clicking && it.key() == "ifShown"))
                key = it.key();
        const Json& value = a[key];
        if (key == "wait") {
            act.kind = InputAction::Kind::Wait;
            float seconds = 0;
            // Checked as a float but stored as a double, the type the due time is reckoned in.
            if (!JsonToFloat(value, seconds) || seconds < 0) fail(i, "\"wait\" takes seconds, 0 or more");
            else act.seconds = value.get<double>();
        } else if (key == "press" || key == "release" || key == "click" || key == "waitFor") {
            act.kind = key == "press"     ? InputAction::Kind::Press
                       : key == "release" ? InputAction::Kind::Release
                       : key == "click"   ? InputAction::Kind::Click
                                          : InputAction::Kind::WaitFor;
            if (!value.is_string() || value.get<std::string>().empty()) fail(i, "\"" + key + "\" takes an object path");
            else act.path = value.get<std::string>();
            if (clicking && a.contains("ifShown")) act.ifShown = a["ifShown"].get<bool>();
        } else if (key == "joystick") {
            act.kind = InputAction::Kind::Joystick;
            act.path = pathKey;
            if (!ReadPair(value, act.value)) fail(i, "\"joystick\" takes [horizontal, vertical]");
        } else if (key == "look") {
            act.path = pathKey;
            if (value.is_null()) act.kind = InputAction::Kind::LookRelease;
            else {
                act.kind = InputAction::Kind::Look;
                if (!ReadPair(value, act.value)) fail(i, "\"look\" takes [horizontal, vertical] or null");
            }
        } else if (key == "walkTo") {
            act.kind = InputAction::Kind::WalkTo;
            act.path = pathKey;
            // An unset "within" is still -1 here and becomes 0.3 units.
            act.within = within > 0 ? within : 0.3f;
            if (a.contains("tag")) act.tag = a["tag"].get<std::string>();
            if (!ReadPair(value, act.value)) fail(i, "\"walkTo\" takes a point on the floor, [x, z]");
        } else if (key == "lookAt") {
            act.kind = InputAction::Kind::LookAt;
            act.path = pathKey;
            act.within = within > 0 ? within : 2.0f;
            if (a.contains("tag")) act.tag = a["tag"].get<std::string>();
            if (!value.is_array() || value.size() != 3 || !JsonToFloat(value[0], act.point.x) ||
                !JsonToFloat(value[1], act.point.y) || !JsonToFloat(value[2], act.point.z))
                fail(i, "\"lookAt\" takes a point, [x, y, z]");
        } else if (key == "tapAt" || key == "swipeAt") {
            act.kind = key == "tapAt" ? InputAction::Kind::TapAt : InputAction::Kind::SwipeAt;
            if (!pathKey.empty()) fail(i, "\"" + key + "\" touches the world; it takes no \"path\"");
            else if (!ReadPoint(value, act.point)) fail(i, "\"" + key + "\" takes a point of the world, [x, y, z]");
            else if (swiping && !a.contains("by")) fail(i, "\"swipeAt\" needs \"by\", the movement [right, up] in pixels");
            else if (swiping && !ReadPair(a["by"], act.value)) fail(i, "\"by\" takes the movement [right, up] in pixels");
            // The type was checked before the action key was looked at, so this read cannot meet
            // anything but a non-empty string.
            if (a.contains("camera")) act.camera = a["camera"].get<std::string>();
        } else if (key == "key") {
            act.kind = InputAction::Kind::Key;
            auto k = value.is_string() ? EnumParse<KeyCode>(value.get<std::string>()) : std::nullopt;
            // "None" is a valid name of the enumeration and would parse, so it is refused
            // separately.
            if (!k || *k == KeyCode::None) fail(i, "\"key\" takes a key name such as \"Escape\"");
            else act.key = *k;
        } else if (key == "pause") {
            act.kind = InputAction::Kind::Pause;
            if (!value.is_boolean()) fail(i, "\"pause\" takes true (to the background) or false (back)");
            else act.paused = value.get<bool>();
        } else if (key == "script") {
            act.kind = InputAction::Kind::Script;
            const std::string name = value.is_string() ? value.get<std::string>() : "";
            if (!IsScriptName(name)) {
                fail(i, "\"script\" takes the name of a script in the same folder, such as \"ep1_level1_mouse_trap\"");
                continue;
            }
            // Resolved against the folder of the script that plays it, not the working directory.
            const std::filesystem::path played =
                (std::filesystem::path(file).parent_path() / (name + ".json")).lexically_normal();
            // The chain already includes the current script, so the outermost one counts as the
            // first level.
            if (playing.size() >= static_cast<std::size_t>(kMaxNesting)) {
                fail(i, "scripts play scripts deeper than " + std::to_string(kMaxNesting) + " levels");
                continue;
            }
            // Only scripts still open in the chain are compared. A script may thus be played twice
            // in a row, but A playing B playing A is stopped before it recurses.
            if (std::find(playing.begin(), playing.end(), played.string()) != playing.end()) {
                fail(i, "\"" + name + "\" is already being played here; a script cannot play itself");
                continue;
            }
            act.path = name;
            // Goes in ahead of the played script's own actions as a marker: it is echoed during
            // play and does nothing else. A playing B gives the list: script B, the actions of B,
            // the rest of A.
            script.actions_.push_back(act);
            // A private list, so an unreadable file gives one error at the playing action instead
            // of a second one without a position.
            std::vector<LoadError> unread;
            std::optional<Json> inner = ReadScriptJson(played, unread);
            if (!inner) {
                fail(i, "the script \"" + name + "\" cannot be played: " + played.string() + ": " +
                            (unread.empty() ? "" : unread.front().message));
                continue;
            }
            // The inner errors are already in the list under the inner file's name; this adds
            // where it was played from.
            if (!ParseInto(*inner, played.string(), errors, playing, script))
                fail(i, "the script \"" + name + "\" has errors");
            continue;
        } else {
            fail(i, "unknown action \"" + key + "\"");
        }
        // Also reached after a failed check. The half-filled action does no harm because the error
        // makes Parse return nothing.
        script.actions_.push_back(act);
    }
    // Must match the push above. A leftover entry would make a later, legitimate replay of this
    // script look like a loop.
    playing.pop_back();
    return errors.size() == before;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    std::optional<Json> json = ReadScriptJson(file, errors);
    if (!json) return std::nullopt;
    return Parse(*json, file.string(), errors);
}

// Differs from finished() when the list ends in a wait. A final wait of 1.5 applied at time 2
// finishes the list at once, but the script ends at 3.5. The small margin absorbs rounding in the
// summed frame times.
bool InputScript::ended(const World& world) const {
    return finished() && world.unscaledTime() + 1e-6 >= dueAt_;
}

// Runs actions until the due time lies ahead or an action holds. Leaving `next_` unchanged on
// return is what makes an action hold: the next call meets it again.
void InputScript::ApplyDue(World& world, const std::function<void(const InputAction&)>& echo) {
    while (next_ < actions_.size() && world.unscaledTime() + 1e-6 >= dueAt_) {
        const InputAction& a = actions_[next_];
        // Checked again before each frame until the object shows; later waits count from then.
        if (a.kind == InputAction::Kind::WaitFor && !world.Find(a.path)) return;
        if (a.kind == InputAction::Kind::WalkTo || a.kind == InputAction::Kind::LookAt) {
            // Must come before Steer, which sets the start time in its first call. The negative
            // value marks that first call, so the action is echoed once and not in each frame.
            if (steerStartedAt_ < 0 && echo) echo(a);
            if (!Steer(world, a)) return;
            ++next_;
            // Later waits count from the arrival, and the actions that follow still run in this
            // same call.
            dueAt_ = world.unscaledTime();
            continue;
        }
        if (a.kind == InputAction::Kind::SwipeAt) {
            if (swipeStep_ == 0 && echo) echo(a);
            if (!Swipe(world, a)) return;
            ++next_;
            dueAt_ = world.unscaledTime();
            continue;
        }
        // Moves on before applying, so an action whose target is missing is logged once and not
        // tried again.
        ++next_;
        // A click on what may not be there (a question only a fresh store asks) is no press
        // when it is not shown.
        if (a.kind == InputAction::Kind::Click && a.ifShown && !world.Find(a.path)) continue;
        if (echo) echo(a);
        // Counts from the current time, not from the previous due time, so lateness is not made
        // up. If a wait due at 0.5 is noticed in a frame at 0.6, a following wait of 0.5 ends at
        // 1.1.
        if (a.kind == InputAction::Kind::Wait) dueAt_ = world.unscaledTime() + a.seconds;
        else if (a.kind == InputAction::Kind::WaitFor) dueAt_ = world.unscaledTime();
        else Apply(world, a);
    }
}

// Carries out the actions that take a single moment. A missing target is logged and the script
// continues.
void InputScript::Apply(World& world, const InputAction& a) const {
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    auto missing = [&](const char* what) {
        Log::Error("Input script: no " + std::string(what) + (a.path.empty() ? "" : " at " + a.path));
    };
    // The first group does nothing here: ApplyDue handles waits, steering and swipes itself, and a
    // played script's actions follow in the list.
    switch (a.kind) {
        case InputAction::Kind::Wait:
        case InputAction::Kind::WaitFor:
        case InputAction::Kind::Script:
        case InputAction::Kind::WalkTo:
        case InputAction::Kind::LookAt:
        case InputAction::Kind::SwipeAt: break;
        case InputAction::Kind::TapAt: {
            Vector2 at;
            if (ScreenPointOf(world, a.point, a.camera, a.Describe(), at)) input.Tap(at);
            break;
        }
        case InputAction::Kind::Press:
        case InputAction::Kind::Click: {
            GameObject* target = world.Find(a.path);
            // Must return before the pointer is used: with a null object the press would land on
            // the world at (0, 0). With an object, the object takes the press and the position is
            // only a filler.
            if (!target) return missing("object");
            if (a.kind == InputAction::Kind::Press) input.PointerDown({0, 0}, target);
            else input.Tap({0, 0}, target);
            break;
        }
        case InputAction::Kind::Release:
            // There is one pointer, so the path serves only the description.
            input.PointerUp();
            break;
        case InputAction::Kind::Joystick:
            if (auto* stick = FindControl<Joystick>(world, a.path)) stick->SetAxes(a.value.x, a.value.y);
            else missing("joystick");
            break;
        case InputAction::Kind::Look:
            if (auto* pad = FindControl<TouchPad>(world, a.path)) {
                // Pressed once; further look actions only change the axes, and this case leaves
                // the pad pressed for a later {"look": null}.
                if (!pad->isPressed()) pad->Press();
                pad->SetAxes(a.value.x, a.value.y);
            } else {
                missing("look pad");
            }
            break;
        case InputAction::Kind::LookRelease:
            if (auto* pad = FindControl<TouchPad>(world, a.path)) pad->Release();
            else missing("look pad");
            break;
        case InputAction::Kind::Key:
            input.PressKey(a.key);
            break;
        case InputAction::Kind::Pause:
            world.SendApplicationPause(a.paused);
            break;
    }
}

// One round of a feedback loop: measure where the object or its camera is now, set the control
// toward the goal, and return false to be called again before the next frame. The control keeps no
// plan, so a push or a turned camera is corrected in the next call.
bool InputScript::Steer(World& world, const InputAction& a) {
    const bool walking = a.kind == InputAction::Kind::WalkTo;
    const double now = world.unscaledTime();
    if (steerStartedAt_ < 0) steerStartedAt_ = now;
    // The single way out, whether arrived, failed or timed out. It lets go of the control and
    // clears the start time, without which the next steering action would inherit a used-up time
    // limit and not be echoed. It always returns true; `gaveUp` only decides the log.
    auto finish = [&](bool gaveUp) {
        if (gaveUp) {
            GameObject* who = world.FindWithTag(a.tag);
            char at[64] = "";
            if (who)
                std::snprintf(at, sizeof at, " at (%.2f, %.2f)", static_cast<double>(who->transform().position().x),
                              static_cast<double>(who->transform().position().z));
            Log::Error("Input script: gave up after 30 s" + std::string(at) + ": " + a.Describe());
        }
        if (walking) {
            if (auto* stick = FindControl<Joystick>(world, a.path)) stick->SetAxes(0, 0);
        } else if (auto* pad = FindControl<TouchPad>(world, a.path); pad && pad->isPressed()) {
            pad->Release();
        }
        steerStartedAt_ = -1;
        return true;
    };
    GameObject* mover = world.FindWithTag(a.tag);
    // A first-person player carries its camera; a match avatar is followed by the scene's rig
    // (its own camera, the caught scene's, is off while it is steered).
    Camera* camera = nullptr;
    if (mover)
        for (Camera* c : mover->GetComponentsInChildren<Camera>())
            if (c->enabled()) {
                camera = c;
                break;
            }
    if (mover && !camera) camera = Camera::main();
    if (!mover || !camera) {
        Log::Error("Input script: no object tagged \"" + a.tag + "\" with a camera for " + a.Describe());
        return finish(false);
    }
    // Tested before arrival, so a goal reached only after the limit still counts as given up.
    if (now - steerStartedAt_ > 30.0) return finish(true);
    const Vector3 view = camera->transform().forward();
    if (walking) {
        const Vector3 at = mover->transform().position();
        // The pair holds x and z, so its second member is compared with the position's z. Height
        // is ignored.
        const float dx = a.value.x - at.x, dz = a.value.y - at.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        auto* stick = FindControl<Joystick>(world, a.path);
        if (!stick) {
            Log::Error("Input script: no joystick for " + a.Describe());
            return finish(false);
        }
        // Also guards the division below: `within` is above 0, so any distance that gets past this
        // line is too.
        if (distance <= a.within) return finish(false);
        // The controller turns the stick by the camera's heading: undo that heading.
        const float heading = std::atan2(view.x, view.z);
        const float c = std::cos(heading), s = std::sin(heading);
        // Rotates the direction into the camera's frame and scales it to length 1, so the stick is
        // at full tilt until arrival. With the camera facing +x the heading is 90 degrees (c = 0,
        // s = 1); a point 2 units along +x gives h = 0, v = 1, straight ahead, and one 2 units
        // along +z gives h = -1, to the left.
        const float h = (dx * c - dz * s) / distance, v = (dx * s + dz * c) / distance;
        stick->SetAxes(h, v);
        return false;
    }
    auto* pad = FindControl<TouchPad>(world, a.path);
    if (!pad) {
        Log::Error("Input script: no look pad for " + a.Describe());
        return finish(false);
    }
    const Vector3 eye = camera->transform().position();
    const Vector3 to = a.point - eye;
    constexpr float kDegrees = 57.29578f;
    // Brings an angle into -180 to 180 so the camera turns the short way. A target at 170 degrees
    // seen from -170 differs by 340, which becomes -20.
    auto wrap = [](float deg) { return std::remainder(deg, 360.0f); };
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float viewFlat = std::sqrt(view.x * view.x + view.z * view.z);
    const float yawError = wrap((std::atan2(to.x, to.z) - std::atan2(view.x, view.z)) * kDegrees);
    // Needs no wrapping: both lengths on the floor are 0 or more, so each angle stays between -90
    // and 90.
    const float pitchError = (std::atan2(to.y, flat) - std::atan2(view.y, viewFlat)) * kDegrees;
    if (std::fabs(yawError) <= a.within && std::fabs(pitchError) <= a.within) return finish(false);
    // Proportional, so it settles instead of swinging past the point.
    auto axis = [](float error) { return std::clamp(error / 30.0f, -1.0f, 1.0f); };
    if (!pad->isPressed()) pad->Press();
    pad->SetAxes(axis(yawError), axis(pitchError));
    return false;
}

// Takes three calls, one step each, because input set before a frame is seen in that frame: press,
// move and release must fall in different frames to be noticed as a drag. Returning false holds
// the script between them.
bool InputScript::Swipe(World& world, const InputAction& a) {
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    switch (swipeStep_) {
        case 0:
            // Ends with the step still at 0 and nothing pressed, so the next swipe starts afresh.
            if (!ScreenPointOf(world, a.point, a.camera, a.Describe(), swipeFrom_)) return true;
            input.PointerDown(swipeFrom_);
            swipeStep_ = 1;
            return false;
        case 1:
            // The whole movement within one frame: a swipe as fast as a finger's flick.
            input.PointerMove(swipeFrom_ + a.value);
            swipeStep_ = 2;
            return false;
        default:
            input.PointerUp();
            swipeStep_ = 0;
            return true;
    }
}

// The registered function returns the names of the scripts that load without errors and puts the
// problems of the others into `errors`.
void RegisterInputScriptAssets() {
    Content::RegisterAssetKind("input script", [](const Content& content, std::vector<LoadError>& errors) {
        std::vector<std::string> names;
        const auto dir = content.root() / "scripts";
        std::error_code ec;
        // A content root without a scripts folder is no error and yields an empty list. Passing
        // `ec` makes the test answer false instead of throwing.
        if (!std::filesystem::is_directory(dir, ec)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::string problem;
            if (!content.FileInside(std::filesystem::path("scripts") / entry.path().filename(), problem)) {
                errors.push_back(LoadError{entry.path().string(), "", "", "the input script " + problem});
                continue;
            }
            // Loading also parses the scripts it plays, so a mistake in a shared script is
            // reported for that script and again for each one that plays it.
            if (InputScript::Load(entry.path(), errors)) names.push_back(entry.path().stem().string());
        }
        // The directory is walked in an unspecified order; sorting keeps the list the same on each
        // machine.
        std::sort(names.begin(), names.end());
        return names;
    });
}

}  // namespace platform
