#pragma once

// What the teacher does, as timeline lines of the play command: the task she sets off for,
// her arrival, her body pose and the full-screen cutaway. It watches; it changes nothing.

#include <functional>
#include <string>

namespace platform {
class World;
}
class Task;

class TeacherTimeline {
public:
    /// Hears each event, without its time and source.
    using Print = std::function<void(const std::string& event)>;
    explicit TeacherTimeline(Print print) : print_(std::move(print)) {}

    /// Reads the teacher after a frame and prints what changed.
    void Poll(platform::World& world);

private:
    Print print_;
    const Task* task_ = nullptr;
    bool arrived_ = false;
    int pose_ = -1;
    bool cutaway_ = false;
};
