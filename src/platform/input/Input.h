#pragma once

#include <climits>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Enum.h"
#include "platform/core/World.h"

namespace platform {

/// The keys the game and the input scripts know. Escape is the phone's back key.
PL_ENUM(KeyCode, None, Escape, Return, Space, Backspace, Tab, LeftShift, UpArrow, DownArrow, LeftArrow, RightArrow,
        Plus, KeypadPlus, RightShift)

/// The stage of a touch in the current frame.
PL_ENUM(TouchPhase, Began, Moved, Stationary, Ended)

/// One finger on the screen, in pixels from the lower-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// The keys, the pointer (which is also the one touch) and the named axes of one world, as the
/// input scripts set them. A change made during frame N, or between frames N and N+1, is first
/// seen in frame N+1: a pressed key is down in exactly that frame, a pointer movement is the
/// "Mouse X"/"Mouse Y" delta of exactly that frame. The state is keyed by frame number, so it
/// advances with the frame loop without any per-frame work.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}

    // --- reading, in the current frame ---
    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// True for the first caller in a frame in which the key went down, false for all others:
    /// one consumer per key press.
    bool ConsumeKeyDown(KeyCode key);

    /// Button 0 is the pointer; there are no others.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointerPosition_; }
    /// 1 from the frame the pointer goes down through the frame it goes up, else 0.
    int touchCount() const;
    /// The touch `index` (only 0 exists while touchCount() is 1).
    Touch GetTouch(int index) const;

    /// "Mouse X" and "Mouse Y": the pointer's movement in pixels during this frame. Any other
    /// name reads the value last set with SetAxis ("Horizontal", "Vertical"...), 0 by default.
    float GetAxis(std::string_view name) const;

    // --- scripting ---
    /// Down in the next frame, up in the one after.
    void PressKey(KeyCode key);
    /// Down in the next frame, held until released.
    void HoldKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    /// The pointer goes down at `position`, on the user-interface object `ui` when given
    /// (which then takes the press), else on the world.
    void PointerDown(const Vector2& position, GameObject* ui = nullptr);
    /// The pointer moves to `position`; a pressed pointer drags.
    void PointerMove(const Vector2& position);
    void PointerUp();
    /// A press and release at one spot.
    void Tap(const Vector2& position, GameObject* ui = nullptr);
    void SetAxis(const std::string& name, float value);

private:
    static constexpr int kNever = INT_MAX;
    static constexpr int kKeySlots = 16;  // more than KeyCode has values
    /// The frames of one press: down in `down`, up in `up` (kNever while held or never pressed),
    /// and the release of the press before, which may not have been seen yet.
    struct Press {
        int down = kNever, up = kNever, earlierUp = kNever;
        bool Held(int frame) const { return down <= frame && frame < up; }
        bool Up(int frame) const { return frame == up || frame == earlierUp; }
        /// On the screen, release frame included.
        bool Touching(int frame) const { return (down <= frame && frame <= up) || frame == earlierUp; }
        /// Pressed, or about to be, with no release scheduled.
        bool Open() const { return down != kNever && up == kNever; }
        void Begin(int next);
        void End(int next);
    };
    int frame() const { return world_.frameCount(); }
    static int Slot(KeyCode key);

    World& world_;
    Press keys_[kKeySlots];
    int consumed_[kKeySlots] = {};
    Press pointer_;
    Vector2 pointerPosition_{0.0f}, pressPosition_{0.0f}, lastDragPosition_{0.0f};
    Vector2 delta_{0.0f};
    int deltaFrame_ = kNever;
    std::map<std::string, float, std::less<>> axes_;
};

/// The current world's input, as the game reads it.
class Input {
public:
    static InputSystem& system() { return World::Current().GetOrAddSystem<InputSystem>(); }
    static bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
    static bool GetKey(KeyCode key) { return system().GetKey(key); }
    static bool GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
    static bool ConsumeKeyDown(KeyCode key) { return system().ConsumeKeyDown(key); }
    static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
    static Vector2 mousePosition() { return system().mousePosition(); }
    static int touchCount() { return system().touchCount(); }
    static Touch GetTouch(int index) { return system().GetTouch(index); }
    static float GetAxis(std::string_view name) { return system().GetAxis(name); }
};

}  // namespace platform
