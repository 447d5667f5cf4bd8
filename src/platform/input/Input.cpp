/*
 * Turns key, pointer and axis input into state that game code polls by frame. Presses and releases
 * are stored as frame numbers, dated frame() + 1 or later, so a query compares them with the
 * current frame and nothing is cleared between frames. Pointer calls also go on to the world's
 * EventSystem, with presses and releases carrying their scheduled frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace platform {

int InputSystem::Slot(KeyCode key) {
    // Value 0 and values from kKeySlots up give -1, which callers must test before indexing.
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeySlots ? i : -1;
}

void InputSystem::Press::Begin(int next) {
    if (Open()) return;  // already held
    // A release not seen yet comes first; the new press follows it.
    earlierUp = up;
    // With the release due at 12 and next also 12, the new press lands on 13.
    down = up != kNever && up >= next ? up + 1 : next;
    up = kNever;
}

void InputSystem::Press::End(int next) {
    if (!Open()) return;  // not held, or its release is already scheduled
    // A release comes at least one frame after its press: both made after frame 10 give down 11
    // and up max(11, 12) = 12.
    up = std::max(next, down + 1);
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    const int s = Slot(key);
    return s >= 0 && keys_[s].down == frame();
}

bool InputSystem::GetKey(KeyCode key) const {
    const int s = Slot(key);
    return s >= 0 && keys_[s].Held(frame());
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    const int s = Slot(key);
    return s >= 0 && keys_[s].Up(frame());
}

bool InputSystem::ConsumeKeyDown(KeyCode key) {
    if (!GetKeyDown(key)) return false;
    // Slot can't be -1 here, since GetKeyDown was true. The first caller in a frame gets the
    // press; GetKeyDown itself still reports it.
    int& consumed = consumed_[Slot(key)];
    if (consumed == frame()) return false;
    consumed = frame();
    return true;
}

bool InputSystem::GetMouseButtonDown(int button) const { return button == 0 && pointer_.down == frame(); }
bool InputSystem::GetMouseButton(int button) const { return button == 0 && pointer_.Held(frame()); }
bool InputSystem::GetMouseButtonUp(int button) const { return button == 0 && pointer_.Up(frame()); }

int InputSystem::touchCount() const { return pointer_.Touching(frame()) ? 1 : 0; }

Touch InputSystem::GetTouch(int index) const {
    Touch t;
    if (index != 0 || touchCount() == 0) {
        Log::Error("Index out of bounds: no touch " + std::to_string(index));
        return t;
    }
    const int f = frame();
    t.position = pointerPosition_;
    t.deltaPosition = deltaFrame_ == f ? delta_ : Vector2{0.0f};
    // Order matters: a touch that also moved in its first or last frame reports Began or Ended,
    // not Moved.
    if (f == pointer_.down) t.phase = TouchPhase::Began;
    else if (pointer_.Up(f)) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != Vector2{0.0f}) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

float InputSystem::GetAxis(std::string_view name) const {
    if (name == "Mouse X" || name == "Mouse Y") {
        if (deltaFrame_ != frame()) return 0;
        return name == "Mouse X" ? delta_.x : delta_.y;
    }
    // Unlike the mouse axes, these keep their value until SetAxis changes it; an unset name reads
    // 0.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputSystem::PressKey(KeyCode key) {
    HoldKey(key);
    ReleaseKey(key);
}

void InputSystem::HoldKey(KeyCode key) {
    if (const int s = Slot(key); s >= 0) keys_[s].Begin(frame() + 1);
}

void InputSystem::ReleaseKey(KeyCode key) {
    if (const int s = Slot(key); s >= 0) keys_[s].End(frame() + 1);
}

void InputSystem::PointerDown(const Vector2& position, GameObject* ui) {
    if (pointer_.Open()) return;  // one pointer, and it is down
    // A press reaches a scene only once it has started: a button shown before the first frame
    // is not yet pressable by a player.
    world_.RunStartsBeforeInput();
    pointer_.Begin(frame() + 1);
    pointerPosition_ = pressPosition_ = lastDragPosition_ = position;
    world_.GetOrAddSystem<EventSystem>().PointerDown(ui, PointerEventData{0, position, position, {}}, pointer_.down);
}

void InputSystem::PointerMove(const Vector2& position) {
    const Vector2 moved = position - pointerPosition_;
    const int next = frame() + 1;
    // Moves before the same frame add up: 0 to 3, then to 5, gives 3 + 2 = 5.
    delta_ = deltaFrame_ == next ? delta_ + moved : moved;
    deltaFrame_ = next;
    pointerPosition_ = position;
    if (!pointer_.Open()) return;
    // The event's delta covers this call alone, not the frame's sum.
    const PointerEventData data{0, position, pressPosition_, position - lastDragPosition_};
    lastDragPosition_ = position;
    world_.GetOrAddSystem<EventSystem>().PointerMove(data);
}

void InputSystem::PointerUp() {
    if (!pointer_.Open()) return;
    // Must precede the event, which passes on the frame set here.
    pointer_.End(frame() + 1);
    world_.GetOrAddSystem<EventSystem>().PointerUp(PointerEventData{0, pointerPosition_, pressPosition_, {}},
                                                   pointer_.up);
}

void InputSystem::Tap(const Vector2& position, GameObject* ui) {
    PointerDown(position, ui);
    PointerUp();
}

void InputSystem::SetAxis(const std::string& name, float value) { axes_[name] = value; }

}  // namespace platform
