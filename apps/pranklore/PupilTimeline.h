#pragma once

// What befalls the level's pupil, as timeline lines of the play command: each change of his
// state (a crouch, low energy, a hazard), the hand models he shows or puts away (the gloves he
// wears), the hazard overlays he sees come and go, and his fall when a hazard fells him. It
// watches; it changes nothing.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class World;
}
class PlayerController;

class PupilTimeline {
public:
    /// Hears each event, without its time and source.
    using Print = std::function<void(const std::string& event)>;
    explicit PupilTimeline(Print print) : print_(std::move(print)) {}

    /// Reads the pupil after a frame and prints what changed.
    void Poll(platform::World& world);

private:
    Print print_;
    /// The pupil last read: a level built again brings a new one, standing and in his first state.
    const PlayerController* pupil_ = nullptr;
    int state_ = -1;
    bool fallen_ = false;
    /// Each hand model's shown flag, as last seen.
    std::vector<bool> hands_;
    /// The HUD's electric, hurt, explosion and bomb overlays and the bees before his eyes, each
    /// as last seen.
    std::array<bool, 5> overlays_{};
};
