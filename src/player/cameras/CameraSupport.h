#pragma once

// The play-mode check shared by the teacher's picture-in-picture cameras.

namespace camera_support {

/// An online match is being played.
bool OnlinePlay();

}  // namespace camera_support
