#pragma once

// Drawings of a scene's navigation from above, as SVG: the baked mesh, the walls, the doorway
// obstacles, the waypoints, and paths walked.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class World;
}

struct NavMapPath {
    std::string name;
    std::string colour;
    std::vector<platform::Vector3> points;
};

/// Why the drawing could not be written to `file` (no folder, a folder not writable, a
/// path that is not a regular file), or "" when it can. Asked before a run starts.
std::string NavMapFileProblem(const std::string& file);

/// Writes the drawing to `file`; false, with a message on stderr, when it cannot.
bool WriteNavMap(platform::World& world, const std::vector<NavMapPath>& paths, const std::string& file);
