/*
 * Draws a scene from straight above into one SVG text: the navigation mesh, tall solid boxes,
 * obstacles, tagged waypoints, task template positions and recorded paths. WriteNavMap first grows
 * a rectangle around the mesh and path points, then makes a View from its west and north edges.
 * The shapes are placed through that View, so the layers share one pixel space. Layers are
 * appended in painting order, later ones covering earlier ones. The text is complete in memory
 * before the file is opened. NavMapFileProblem is a separate check of the target path that writes
 * nothing.
 */
#include "NavMap.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game_core/state/Constant.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {
constexpr float kScale = 20;  // pixels per unit

/// Seen from above with north (+z) up: x to the right, z upward.
struct View {
    // World coordinates of the picture's top left corner.
    float minX = 0, maxZ = 0;
    // SVG's y grows downward, so z is taken from maxZ, and height is dropped. With minX -5 and
    // maxZ 10, the point x 0, z 8 becomes "100.0,40.0".
    std::string P(const Vector3& p) const {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.1f,%.1f", static_cast<double>((p.x - minX) * kScale),
                      static_cast<double>((maxZ - p.z) * kScale));
        return buf;
    }
};

std::string Polygon(const View& v, const std::vector<Vector3>& points, const char* style) {
    std::string s = "<polygon points=\"";
    for (const Vector3& p : points) s += v.P(p) + " ";
    return s + "\" " + style + "/>\n";
}

/// The top face of a box seen from above.
std::vector<Vector3> Footprint(const WorldShape& box) {
    std::vector<Vector3> out;
    // The signs walk round the rim; a diagonal step in this order would draw a crossed shape. The
    // box's own axes are used, so a turned box is drawn turned.
    for (const auto& [sx, sz] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        out.push_back(box.center + box.axis[0] * (sx * box.halfExtents.x) + box.axis[2] * (sz * box.halfExtents.z));
    return out;
}
}  // namespace

// The text continues a sentence that the caller begins with the path. The first failing test
// decides it.
std::string NavMapFileProblem(const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty() || !path.has_filename()) return "names no file";
    std::error_code ec;
    // A bare name such as "map.svg" has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) return "lies in '" + folder.string() + "', which is no folder";
    const auto status = std::filesystem::status(path, ec);
    // A file that does not exist yet passes; only an existing folder, device or the like is
    // refused.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "is not a regular file";
    if (::access(folder.c_str(), W_OK) != 0) return "lies in '" + folder.string() + "', which cannot be written";
    return "";
}

bool WriteNavMap(World& world, const std::vector<NavMapPath>& paths, const std::string& file) {
    NavMeshSystem& nav = world.GetOrAddSystem<NavMeshSystem>();
    nav.EnsureMesh();
    const std::vector<NavMeshPolygon> polygons = nav.Polygons();
    // Starts inside out, so the first point sets both corners.
    Bounds area{Vector3{std::numeric_limits<float>::max()}, Vector3{std::numeric_limits<float>::lowest()}};
    for (const NavMeshPolygon& p : polygons)
        for (const Vector3& v : p.vertices) {
            area.min = glm::min(area.min, v);
            area.max = glm::max(area.max, v);
        }
    for (const NavMapPath& path : paths)
        for (const Vector3& v : path.points) {
            area.min = glm::min(area.min, v);
            area.max = glm::max(area.max, v);
        }
    // With no mesh and no path points the box is still inside out, and a 20 by 20 square round the
    // origin takes its place.
    if (area.min.x > area.max.x) area = Bounds{Vector3{-10.0f}, Vector3{10.0f}};
    area = area.Expanded(1);
    const View view{area.min.x, area.max.z};
    const float width = (area.max.x - area.min.x) * kScale, height = (area.max.z - area.min.z) * kScale;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n<g id=\"navmesh\">\n";
    for (const NavMeshPolygon& p : polygons)
        svg << Polygon(view, p.vertices,
                       p.blocked ? "fill=\"#f4b6b6\" stroke=\"#c05050\" stroke-width=\"0.5\""
                                 : "fill=\"#cfe8cf\" stroke=\"#7aa87a\" stroke-width=\"0.5\"");
    svg << "</g>\n<g id=\"walls\">\n";
    // Walls: solid boxes that stand higher than a step.
    for (Collider* c : world.GetOrAddSystem<PhysicsWorld>().colliders()) {
        auto* box = dynamic_cast<BoxCollider*>(c);
        if (!box || box->isTrigger()) continue;
        const Bounds b = box->bounds();
        // Heights are world heights. A floor slab from -0.2 to 0 is too thin, a block from -2 to 0
        // has its top too low, and a wall from 0 to 3 is drawn.
        if (b.max.y - b.min.y < 0.4f || b.max.y < 0.4f) continue;
        svg << Polygon(view, Footprint(box->worldShape()), "fill=\"#555555\" fill-opacity=\"0.8\"");
    }
    svg << "</g>\n<g id=\"doors\">\n";
    for (NavMeshObstacle* o : world.FindObjectsOfType<NavMeshObstacle>(true)) {
        const Bounds b = o->worldBounds();
        // An obstacle in force is outlined in solid red, one switched off in dashed blue.
        const bool closed = o->isActiveAndEnabled();
        svg << Polygon(view, {{b.min.x, 0, b.min.z}, {b.max.x, 0, b.min.z}, {b.max.x, 0, b.max.z}, {b.min.x, 0, b.max.z}},
                       closed ? "fill=\"none\" stroke=\"#b03030\" stroke-width=\"2\""
                              : "fill=\"none\" stroke=\"#3070b0\" stroke-width=\"2\" stroke-dasharray=\"4 2\"");
    }
    svg << "</g>\n<g id=\"waypoints\">\n";
    for (GameObject* o : world.FindGameObjectsWithTag(Constant::TAG::WayPoint)) {
        const Vector3 p = o->transform().position();
        const std::string at = view.P(p);
        // View::P gives "x,y" as one text, while a circle needs the two as separate attributes.
        const auto comma = at.find(',');
        svg << "<circle cx=\"" << at.substr(0, comma) << "\" cy=\"" << at.substr(comma + 1)
            << "\" r=\"4\" fill=\"#e0a020\"><title>" << o->name() << "</title></circle>\n";
    }
    // Where the task templates stand: her routine's points before she picks them.
    for (const std::string& path : world.content().TemplatePaths()) {
        if (path.rfind("Tasks/", 0) != 0) continue;
        const Template* t = world.content().LoadTemplate(path);
        // The contains tests must come first: operator[] on a const JSON object may not be given a
        // missing key.
        if (!t || !t->object.contains("transform") || !t->object["transform"].contains("position")) continue;
        const Json& xyz = t->object["transform"]["position"];
        Vector3 p;
        if (!xyz.is_array() || xyz.size() != 3 || !JsonToFloat(xyz[0], p.x) || !JsonToFloat(xyz[1], p.y) ||
            !JsonToFloat(xyz[2], p.z))
            continue;
        const std::string at = view.P(p);
        const auto comma = at.find(',');
        // Shifting by 3 centres the 6 pixel square: a point at 100,40 gets its corner at 97,37.
        svg << "<rect x=\"" << std::stof(at.substr(0, comma)) - 3 << "\" y=\"" << std::stof(at.substr(comma + 1)) - 3
            << "\" width=\"6\" height=\"6\" fill=\"none\" stroke=\"#e0a020\"><title>" << path << "</title></rect>\n";
    }
    svg << "</g>\n";
    for (const NavMapPath& path : paths) {
        if (path.points.empty()) continue;
        svg << "<polyline id=\"" << path.name << "\" fill=\"none\" stroke=\"" << path.colour
            << "\" stroke-width=\"2\" points=\"";
        for (const Vector3& p : path.points) svg << view.P(p) << " ";
        svg << "\"/>\n";
    }
    svg << "</svg>\n";
    // Opening empties an existing file, so it waits until the whole text is ready.
    std::ofstream out(file);
    if (!out) {
        std::fprintf(stderr, "pranklore: cannot write '%s'\n", file.c_str());
        return false;
    }
    out << svg.str();
    return static_cast<bool>(out);
}
