/*
 * Loads a scene without the game around it, steps it for the asked number of frames, and prints
 * its object tree as JSON or writes its navigation map to a file. Describe builds the JSON by
 * walking down from each root object, and Write then lays it out as text. Listing the registered
 * types is a separate path that returns before any content is opened. Exit code 2 means bad
 * arguments, 1 that the content, the scene or the map failed.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "NavMap.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace platform;

namespace {
const char* kHelp =
    "usage: pranklore inspect SCENE [--frames N] [--navmesh FILE.svg] [--content DIR]\n"
    "       pranklore inspect --types\n"
    "\n"
    "Loads SCENE, runs N frames (default 0) and prints its objects, components and fields as JSON.\n"
    "--types lists every registered component type, its base and the source that registers it.\n"
    "--navmesh FILE.svg draws the scene's navigation mesh from above, after the frames, with the\n"
    "walls, the doorway obstacles (red closed, blue dashed open), the waypoints and the task points,\n"
    "instead of printing the objects.\n";

// Laid out as scripts/format-content lays out the data files as far as numbers go: two spaces
// of indentation, and short lists of numbers (vectors, rotations, colours) on one line.
bool IsShortNumberList(const Json& j) {
    // Empty arrays are left out here, so Write passes them to dump() along with the plain values.
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    for (const Json& item : j)
        if (!item.is_number()) return false;
    return true;
}

// Appends the value at the current position; the caller has already written the indentation or key
// before it and adds the comma and line break after it. At depth 1 the items are indented by four
// spaces and the closing bracket by two.
void Write(const Json& j, int depth, std::string& out) {
    const std::string inner(static_cast<std::size_t>(depth + 1) * 2, ' ');
    if (IsShortNumberList(j)) {
        out += '[';
        for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
        out += ']';
    } else if (j.is_array() && !j.empty()) {
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += inner;
            Write(j[i], depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "]";
    } else if (j.is_object() && !j.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, value] : j.items()) {
            // Going through Json puts the key in quotes and escapes it.
            out += inner + Json(key).dump() + ": ";
            Write(value, depth + 1, out);
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "}";
    } else {
        out += j.dump();
    }
}

// Describes an object and, by recursion, everything below it, inactive children included. "active"
// is the object's own switch, not whether its parents are active too.
Json Describe(const GameObject& go) {
    Json o = {{"name", go.name()}, {"tag", go.tag()}, {"layer", go.layer()}, {"active", go.activeSelf()}};
    const Transform& t = go.transform();
    const Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    o["transform"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"scale", {s.x, s.y, s.z}}};
    Json comps = Json::array();
    for (Component* c : go.components()) {
        // The transform is itself among the components and has already been written under its own
        // key.
        if (c == &go.transform()) continue;
        Json cj = WriteFields(*c);
        // Set after the fields, so it replaces a field that is also called "type".
        cj["type"] = c->GetType().name;
        if (auto* b = dynamic_cast<Behaviour*>(c)) cj["enabled"] = b->enabled();
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : t.children()) children.push_back(Describe(child->gameObject()));
    // Leaf objects get no "children" key, whereas "components" is written even when empty.
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}
/// One line per type, sorted by name: "Name  Base  src/.../Name.cpp".
void PrintTypes() {
    std::vector<const TypeInfo*> types = TypeRegistry::Get().All();
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    std::size_t width = 0;
    for (const TypeInfo* t : types) width = std::max(width, t->name.size());
    // The * in the format takes the column width as an int argument, hence the casts. Names and
    // bases share the width of the longest name, and a type without a base shows "-".
    for (const TypeInfo* t : types)
        std::printf("%-*s  %-*s  %s\n", static_cast<int>(width), t->name.c_str(), static_cast<int>(width),
                    t->base ? t->base->name.c_str() : "-", t->file.c_str());
}
}  // namespace

int InspectCommand(int argc, char** argv) {
    Args args(argc, argv, 2, {"frames", "content", "navmesh"});
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // --types has to stand alone. Combined with a scene or another option it drops to the next
    // check, which does not know it and refuses with exit 2.
    if (args.ok() && args.Has("types") && args.positional().empty() && args.Unknown({"types"}).empty()) {
        PrintTypes();
        return 0;
    }
    if (!args.ok() || args.positional().size() != 1 || !args.Unknown({"frames", "content", "navmesh"}).empty()) {
        std::fprintf(stderr, "pranklore inspect: %s\n\n%s", args.ok() ? "name one scene" : args.error().c_str(), kHelp);
        return 2;
    }
    int frames = 0;
    if (auto f = args.Value("frames")) {
        auto v = ParseInteger(*f);
        // The bounds are checked before the cast to int; 0 and 1000000 are both accepted.
        if (!v || *v < 0 || *v > 1000000) {
            std::fprintf(stderr, "pranklore inspect: --frames takes a whole number\n");
            return 2;
        }
        frames = static_cast<int>(*v);
    }
    Log::SetEcho(false);
    std::vector<LoadError> errors;
    auto content = Content::Open(ContentDir(args), errors);
    if (!content) {
        for (const auto& e : errors) std::fprintf(stderr, "pranklore inspect: %s\n", e.ToString().c_str());
        return 1;
    }
    World world(content);
    if (!world.LoadSceneNow(args.positional()[0])) {
        // The load only reports success or failure. The reasons are in the log, whose echo was
        // switched off above, so its error lines are printed here.
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Error) std::fprintf(stderr, "pranklore inspect: %s\n", line.text.c_str());
        return 1;
    }
    world.StepFrames(frames);
    if (auto file = args.Value("navmesh")) {
        if (!WriteNavMap(world, {}, *file)) return 1;
        std::printf("wrote %s: %d polygons\n", file->c_str(), world.GetOrAddSystem<NavMeshSystem>().polygonCount());
        return 0;
    }
    Json out = Json::array();
    // Only objects without a parent start a tree, since Describe reaches the others and they would
    // otherwise appear twice. Destroyed objects can still be in the list and are skipped.
    for (const auto& o : world.objects())
        if (!o->IsDestroyed() && !o->transform().parent()) out.push_back(Describe(*o));
    std::string text;
    Write(out, 0, text);
    std::printf("%s\n", text.c_str());
    return 0;
}
