/*
 * Reads a project with its scenes and templates from a folder or from texts held in memory, and
 * answers which names exist. Open turns project.json into a Project; scene and template files are
 * then checked by PathProblem and FileInside, read whole by ReadContentFile and parsed under a
 * depth limit. Parsed templates, path verdicts and asset lists are kept in caches that const
 * methods change too. AddTemplate and AddAsset drop the cached entries they outdate, which also
 * ends pointers or references handed out to them.
 */
#include "platform/core/Content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Words for a refusal message. The caller has already found that the file is not a regular one, so
// the last line covers the kinds without a test of their own.
std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

/// True when no component of `relative` under `root` is a symbolic link, which puts the file
/// inside the folder whatever lies above it; told by one lstat per component, where resolving
/// the whole path reads every link of it from the system's root. A component that does not
/// exist ends the walk (nothing past it can lead out). False for a link or anything the walk
/// cannot tell: the caller then resolves the path in full.
bool NoLinkUnder(const std::filesystem::path& root, const std::filesystem::path& relative) {
    // lstat reports a link as a link only when it is the last part of the path, so the path grows
    // by one part per step and each part is the last one once. FileInside has refused '..' before
    // this runs.
    std::string at = root.native();
    for (const std::filesystem::path& part : relative) {
        at += '/';
        at += part.native();
        struct stat st {};
        // Only "does not exist" counts as inside. Another error, such as a folder that may not be
        // searched, leaves the decision to the full resolution.
        if (::lstat(at.c_str(), &st) != 0) return errno == ENOENT;
        if (S_ISLNK(st.st_mode)) return false;
    }
    return true;
}

/// The deepest nesting of arrays and objects in `text`, strings skipped, stopping once past
/// `limit`. One pass: the parser then needs no callback per value (which costs time
/// quadratic in the number of values).
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings do not count: [{"a":"]]"}] has depth 2.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Returns at the first level past the limit, so the result is then limit + 1 and not
            // the true depth.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero. That needs no test here,
            // because the parser rejects such text at the first of them.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::string& problem) {
    // Opened without blocking, so a named pipe is seen for what it is instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = errno == ENOENT ? "cannot read the file" : std::string("cannot read the file (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Closes the descriptor on every return below, and is set up only once the open has succeeded.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks about the open descriptor and not the path, so the kind and size belong to the very
    // file that is read below, even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot read the file (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "is " + FileKind(st.st_mode) + ", not a file; only regular files are read";
        return std::nullopt;
    }
    // Tested before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxContentFileBytes) {
        problem = "holds " + std::to_string(st.st_size) + " bytes; a content file holds at most " +
                  std::to_string(kMaxContentFileBytes);
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // read may deliver fewer bytes than asked for, so it is repeated until the size seen by fstat
    // is reached. An interrupted call is simply tried again. Bytes appended after fstat are not
    // read.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("cannot read the file (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while read: what is there is the file
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes left over when the file shrank.
    text.resize(got);
    return text;
}

std::optional<Json> ReadContentJson(const std::filesystem::path& path, std::string& problem) {
    auto text = ReadContentFile(path, problem);
    if (!text) return std::nullopt;
    return ParseContentJson(*text, problem);
}

std::optional<Json> ParseContentJson(std::string_view text, std::string& problem) {
    // Nearly every file is plain JSON within the limit; the rest, and every fault, goes the long way.
    if (Json json; ReadPlainJson(text, kMaxJsonDepth, json)) return json;
    // Runs before the real parse, so a value nested too deep is never built.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        // Checked without building anything; broken text is reported as broken first.
        problem = Json::accept(text.begin(), text.end())
                      ? "values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels (objects may nest " +
                            std::to_string(kMaxNesting) + " deep)"
                      : "not valid JSON";
        return std::nullopt;
    }
    // The last argument turns exceptions off: broken text yields a discarded value, which is
    // tested next.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    return json;
}

int Project::TagIndex(std::string_view tag) const {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag) return static_cast<int>(i);
    return -1;
}

int Project::LayerIndex(std::string_view layer) const {
    // Layer slots without a name hold an empty text, so an empty query would otherwise match the
    // first of them.
    if (layer.empty()) return -1;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == layer) return static_cast<int>(i);
    return -1;
}

bool Project::HasScene(std::string_view name) const {
    for (const auto& s : scenes)
        if (s == name) return true;
    return false;
}

// Gathers all the faults it can find before giving up. `errors` may already hold entries from the
// caller, so success is judged by whether the list grew, not by whether it is empty.
std::optional<Project> Project::FromJson(const Json& json, const std::string& file, std::vector<LoadError>& errors) {
    const std::size_t before = errors.size();
    auto fail = [&](const std::string& field, const std::string& message) {
        errors.push_back(LoadError{file, "", field, message});
    };
    if (!json.is_object()) {
        fail("", "the project must be a JSON object");
        return std::nullopt;
    }
    Project p;
    // Tag 0 and layer 0 exist before the file is read. The file's tags are appended after
    // "Untagged", while its "layers" may give index 0 another name.
    p.tags = {"Untagged"};
    p.layers = {};
    p.layers[0] = "Default";
    for (const auto& [key, value] : json.items()) {
        if (key == "tags") {
            if (!value.is_array()) {
                fail(key, "expected a list of tag names");
                continue;
            }
            for (const auto& t : value) {
                if (!t.is_string()) fail(key, "expected a tag name");
                else if (p.TagIndex(t.get<std::string>()) < 0) p.tags.push_back(t.get<std::string>());
            }
        } else if (key == "layers") {
            if (!value.is_object()) {
                fail(key, "expected an object of layer index to layer name");
                continue;
            }
            for (const auto& [index, name] : value.items()) {
                char* end = nullptr;
                // The whole key must be a number: "12" gives 12, "3x" stops at the x and is
                // refused, and 32 is out of range. An empty key needs its own test, since strtol
                // returns 0 for it with `end` at the terminator, which would pass as layer 0.
                const long i = std::strtol(index.c_str(), &end, 10);
                if (index.empty() || *end || i < 0 || i > 31) fail(key + "." + index, "a layer index is 0..31");
                else if (!name.is_string()) fail(key + "." + index, "expected a layer name");
                else p.layers[static_cast<std::size_t>(i)] = name.get<std::string>();
            }
        } else if (key == "scenes") {
            if (!value.is_array()) {
                fail(key, "expected a list of scene names");
                continue;
            }
            // A scene name becomes part of a file path under "scenes", so it has to meet the same
            // rules as a path.
            for (const auto& s : value) {
                if (!s.is_string()) fail(key, "expected a scene name");
                else if (auto why = Content::PathProblem(s.get<std::string>()))
                    fail(key, "the scene name '" + s.get<std::string>() + "' " + *why);
                else if (p.HasScene(s.get<std::string>()))
                    fail(key, "'" + s.get<std::string>() + "' is listed twice");
                else p.scenes.push_back(s.get<std::string>());
            }
        } else if (key == "navigationLayers") {
            if (!value.is_array()) {
                fail(key, "expected a list of layer names");
                continue;
            }
            for (const auto& l : value) {
                if (!l.is_string()) fail(key, "expected a layer name");
                else p.navigationLayers.push_back(l.get<std::string>());
            }
        } else if (key == "firstScene") {
            if (!value.is_string()) fail(key, "expected a scene name");
            else p.firstScene = value.get<std::string>();
        } else if (key == "roomServer") {
            const std::string v = value.is_string() ? value.get<std::string>() : std::string();
            // Splits at the last colon, so a host may contain colons itself. "host:7000" passes
            // with the colon at 4; ":7000" has no host and "host:" no port, so both fail. An empty
            // text is accepted and means no server.
            const auto colon = v.rfind(':');
            if (!value.is_string() || (!v.empty() && (colon == std::string::npos || colon == 0 || colon + 1 == v.size())))
                fail(key, "expected \"HOST:PORT\" of a room server, or \"\" for none");
            else p.roomServer = v;
        } else {
            fail(key, "unknown field");
        }
    }
    // Cross-checks wait until all fields are read, because "firstScene" or "navigationLayers" may
    // be visited before the list it refers to. An empty layer name fails here too, since
    // LayerIndex gives -1 for it.
    for (const auto& l : p.navigationLayers)
        if (p.LayerIndex(l) < 0) fail("navigationLayers", "'" + l + "' is not a layer");
    if (!p.firstScene.empty() && !p.HasScene(p.firstScene)) fail("firstScene", "'" + p.firstScene + "' is not in the scene list");
    if (errors.size() != before) return std::nullopt;
    return p;
}

// Returns null with at least one entry added to `errors` when the project file cannot be read,
// parsed or accepted.
std::shared_ptr<Content> Content::Open(const std::filesystem::path& root, std::vector<LoadError>& errors) {
    const std::filesystem::path file = root / "project.json";
    std::string problem;
    const auto json = ReadContentJson(file, problem);
    if (!json) {
        errors.push_back(LoadError{file.string(), "", "", problem});
        return nullptr;
    }
    auto project = Project::FromJson(*json, file.string(), errors);
    if (!project) return nullptr;
    auto content = std::make_shared<Content>();
    content->root_ = root;
    content->project_ = std::move(*project);
    return content;
}

// Leaves the root folder empty, which makes FileInside refuse every file. Scenes, templates and
// assets then come from AddScene, AddTemplate and AddAsset.
std::shared_ptr<Content> Content::InMemory(Project project) {
    auto content = std::make_shared<Content>();
    content->project_ = std::move(project);
    return content;
}

// Gives different spellings of a path one form, which serves as the key of the template maps.
// "\Items\\Egg/" becomes "/Items//Egg/", loses its outer separators to give "Items//Egg", and ends
// as "Items/Egg". It does not judge the path: PathProblem has to see the raw text, because a
// leading slash is gone afterwards.
std::string Content::NormalisePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    while (!out.empty() && out.front() == '/') out.erase(out.begin());
    while (!out.empty() && out.back() == '/') out.pop_back();
    // Collapse doubled separators ("ItemsToSpawn\/Egg").
    std::string collapsed;
    for (char c : out)
        if (!(c == '/' && !collapsed.empty() && collapsed.back() == '/')) collapsed.push_back(c);
    return collapsed;
}

// Judges the text alone, without touching the disk, and returns the reason for a refusal or
// nothing when the path is acceptable. Both kinds of slash separate parts, whatever the platform.
std::optional<std::string> Content::PathProblem(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return "holds a NUL character";
    const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (drive || path.starts_with('/') || path.starts_with('\\'))
        return "is an absolute path; content paths are relative to their folder";
    std::size_t start = 0;
    // Compares whole parts, so "a..b" passes. For "a/../b" the first part is 0 to 1 and the second
    // 2 to 4, which is ".." and is refused. The bound includes the size itself, where the part is
    // empty; past it substr would throw.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return "climbs out of its folder through '..'";
        start = end + 1;
    }
    return std::nullopt;
}

// Tests from cheap to costly: a root must exist, then the text of the path is judged, then links.
// Success says only that the path stays inside the folder, not that the file exists.
std::optional<std::filesystem::path> Content::FileInside(const std::filesystem::path& relative,
                                                         std::string& problem) const {
    if (root_.empty()) {
        problem = "no content folder";
        return std::nullopt;
    }
    if (auto why = PathProblem(relative.generic_string())) {
        problem = "'" + relative.generic_string() + "' " + *why;
        return std::nullopt;
    }
    const std::filesystem::path file = root_ / relative;
    const std::string key = file.generic_string();
    // Both verdicts are kept by full path, so the link walk runs once per file for the life of
    // this object.
    auto known = insideChecked_.find(key);
    if (known == insideChecked_.end()) {
        bool inside = NoLinkUnder(root_, relative);
        // A link on the way is no fault in itself: it is refused only when its target lies outside
        // the folder.
        if (!inside) {
            std::error_code ec;
            if (!canonicalRoot_) canonicalRoot_ = std::filesystem::weakly_canonical(root_, ec);
            // Symbolic links resolved: the file must still lie under the folder.
            const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
            // With a root of /c, a file resolving to /d/x gives "../d/x", whose first part marks
            // it as outside. An error while resolving the file is given the same "..", so it
            // counts as outside too.
            const std::filesystem::path rel =
                ec ? std::filesystem::path("..") : real.lexically_relative(*canonicalRoot_);
            inside = !rel.empty() && *rel.begin() != "..";
        }
        known = insideChecked_.emplace(key, inside).first;
    }
    if (!known->second) {
        problem = "'" + relative.generic_string() + "' leads out of the content folder through a symbolic link";
        return std::nullopt;
    }
    return file;
}

bool Content::HasScene(std::string_view name) const { return project_.HasScene(name); }

// With `text` set nothing is read from disk, and `file` serves only to name the source in
// messages.
std::optional<Json> Content::ReadJson(const std::string& file, const std::string* text,
                                      std::vector<LoadError>& errors) const {
    // Declared out here because `text` points into it until the parse is done.
    std::optional<std::string> owned;
    if (!text) {
        std::string problem;
        owned = ReadContentFile(file, problem);
        if (!owned) {
            errors.push_back(LoadError{file, "", "", problem});
            return std::nullopt;
        }
        text = &*owned;
    }
    std::string problem;
    auto json = ParseContentJson(*text, problem);
    if (!json) errors.push_back(LoadError{file, "", "", problem});
    return json;
}

std::optional<Json> Content::SceneData(std::string_view name, std::vector<LoadError>& errors, std::string* fileOut) const {
    std::string file;
    const std::string* text = nullptr;
    // A text added under this name takes precedence over a scene file.
    if (auto it = sceneTexts_.find(name); it != sceneTexts_.end()) {
        file = "scene " + std::string(name);
        text = &it->second;
    } else {
        file = (root_ / "scenes" / (std::string(name) + ".json")).string();
    }
    // Set before the checks, so the caller can name the source even when loading fails.
    if (fileOut) *fileOut = file;
    if (!HasScene(name)) {
        errors.push_back(LoadError{file, "", "", "scene '" + std::string(name) + "' is not in the project's scene list"});
        return std::nullopt;
    }
    std::string problem;
    // Only scenes from disk need this check; for a text in memory, `file` is a label and not a
    // path.
    if (!text && !FileInside(std::filesystem::path("scenes") / (std::string(name) + ".json"), problem)) {
        errors.push_back(LoadError{file, "", "", problem});
        return std::nullopt;
    }
    auto json = ReadJson(file, text, errors);
    if (!json) return std::nullopt;
    // The order matters: "objects" may be looked up only once the value is known to be an object
    // that contains it.
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        errors.push_back(LoadError{file, "", "objects", "a scene is an object with a list \"objects\""});
        return std::nullopt;
    }
    return json;
}

// Replaces an earlier text of the same name. The name also joins the project's list, because
// SceneData refuses a scene that is not listed.
void Content::AddScene(const std::string& name, const std::string& jsonText) {
    sceneTexts_[name] = jsonText;
    if (!project_.HasScene(name)) project_.scenes.push_back(name);
}

std::filesystem::path Content::TemplateFile(const std::string& path) const {
    return root_ / "Resources" / (path + ".json");
}

// Returns the reason why no template can be loaded, or nothing when there is one. The raw path is
// judged before it is normalised, since normalising would hide a leading slash.
std::optional<std::string> Content::MissingTemplate(std::string_view rawPath) const {
    if (auto why = PathProblem(rawPath)) return "the template path '" + std::string(rawPath) + "' " + *why;
    const std::string path = NormalisePath(rawPath);
    // Templates held as text or found before are answered without asking the file system.
    if (!path.empty() && (templateTexts_.count(path) || foundTemplates_.count(path))) return std::nullopt;
    std::error_code ec;
    if (path.empty() || root_.empty() || !std::filesystem::is_regular_file(TemplateFile(path), ec))
        return "no template at resource path '" + path + "'";
    std::string problem;
    // The test above follows links, so a linked file outside the folder passes it and has to be
    // caught here.
    if (!FileInside(std::filesystem::path("Resources") / (path + ".json"), problem)) return "the template " + problem;
    // Looked up again for every instance placed: a template once found stays known.
    foundTemplates_.insert(path);
    return std::nullopt;
}

// Ends the pointers that LoadTemplate returned for these templates. Added texts stay, so a later
// load parses again; templates set aside are not touched or counted.
int Content::UnloadParsedTemplates() {
    const int n = static_cast<int>(templates_.size());
    templates_.clear();
    return n;
}

std::vector<std::string> Content::ParsedTemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, t] : templates_) paths.push_back(path);
    return paths;
}

void Content::UnloadParsedTemplate(std::string_view path) const {
    if (auto it = templates_.find(path); it != templates_.end()) templates_.erase(it);
}

// Moves ownership and not the templates themselves, so pointers to them stay good until
// ReleaseTemplatesSetAside. LoadTemplate takes one back without parsing it again. Paths that are
// not parsed are skipped, and an older template set aside under the same path is freed.
void Content::SetParsedTemplatesAside(const std::vector<std::string>& paths) const {
    for (const std::string& path : paths)
        if (auto it = templates_.find(path); it != templates_.end()) {
            templatesAside_.insert_or_assign(path, std::move(it->second));
            templates_.erase(it);
        }
}

// Frees what LoadTemplate has not taken back since, ending pointers to it, and returns how many
// there were.
int Content::ReleaseTemplatesSetAside() const {
    const int n = static_cast<int>(templatesAside_.size());
    templatesAside_.clear();
    return n;
}

// Looks among the parsed templates, then those set aside, then the added texts, then the files.
// The returned pointer is owned by this object and lasts until the template is unloaded, released
// or replaced through AddTemplate. Null means the fault was logged and, if the caller passed a
// list, added to it.
const Template* Content::LoadTemplate(std::string_view rawPath, std::vector<LoadError>* errorsOut) const {
    const std::string path = NormalisePath(rawPath);
    // The raw path is tested even on a hit: "/Egg" normalises to "Egg" and would otherwise succeed
    // or fail depending on what was loaded before.
    if (auto it = templates_.find(path); it != templates_.end() && !PathProblem(rawPath)) return it->second.get();
    if (auto it = templatesAside_.find(path); it != templatesAside_.end() && !PathProblem(rawPath)) {
        // Taken before the move, which leaves the entry's own pointer empty.
        const Template* t = it->second.get();
        templates_.emplace(path, std::move(it->second));
        templatesAside_.erase(it);
        return t;
    }
    std::vector<LoadError> local;
    std::vector<LoadError>& errors = errorsOut ? *errorsOut : local;
    const std::size_t before = errors.size();
    std::string file;
    const std::string* text = nullptr;
    if (auto it = templateTexts_.find(path); it != templateTexts_.end()) {
        file = "template " + path;
        text = &it->second;
    } else {
        file = TemplateFile(path).string();
        if (auto why = MissingTemplate(rawPath)) {
            errors.push_back(LoadError{file, "", "", *why});
            Log::Error("Missing template: " + std::string(rawPath));
            return nullptr;
        }
    }
    auto json = ReadJson(file, text, errors);
    // When `json` is empty, ReadJson has already added the fault, so the size test below covers
    // that case as well as the two shapes refused here.
    if (json && (!json->is_object() || !json->contains("object") || !(*json)["object"].is_object()))
        errors.push_back(LoadError{file, "", "object", "a template is an object with one root \"object\""});
    else if (json && (*json)["object"].contains("template"))
        errors.push_back(LoadError{file, "", "object", "a template's root is an object written out, not an instance"});
    if (errors.size() != before) {
        // The log gets the first fault of this load: `before` is its index, past whatever the
        // caller's list held already.
        Log::Error("Broken template " + path + ": " + errors[before].ToString());
        return nullptr;
    }
    // Only the "object" subtree is kept; the rest of the file's JSON is dropped on return.
    auto t = std::make_unique<Template>(Template{path, file, std::move((*json)["object"])});
    const Template* result = t.get();
    templates_[path] = std::move(t);
    return result;
}

// Both parsed copies are erased so that the next load parses the new text. Pointers to the old
// template end here.
void Content::AddTemplate(const std::string& path, const std::string& jsonText) {
    const std::string p = NormalisePath(path);
    templateTexts_[p] = jsonText;
    templates_.erase(p);
    templatesAside_.erase(p);
}

// Lists the templates added as text together with those on disk, parsed or not. Without a root
// folder only the added ones appear.
std::vector<std::string> Content::TemplatePaths() const {
    std::vector<std::string> out;
    for (const auto& [path, text] : templateTexts_) out.push_back(path);
    const std::filesystem::path base = root_ / "Resources";
    std::error_code ec;
    if (!root_.empty() && std::filesystem::is_directory(base, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // The walk names files under `base` as written; only a link needs resolving.
            std::filesystem::path rel = entry.is_symlink(ec) ? std::filesystem::relative(entry.path(), base, ec)
                                                             : entry.path().lexically_relative(base);
            // Turns a file into the path LoadTemplate takes: Resources/Items/Egg.json gives
            // "Items/Egg".
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    }
    // Sorting comes first because unique removes only neighbours. Duplicates arise when an added
    // text has the same path as a file.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {
// Shared by all Content objects and built on first use, so a kind can be registered during static
// initialisation.
std::map<std::string, Content::AssetLister, std::less<>>& AssetKinds() {
    static std::map<std::string, Content::AssetLister, std::less<>> kinds;
    return kinds;
}
}  // namespace

void Content::RegisterAssetKind(const std::string& kind, AssetLister lister) { AssetKinds()[kind] = std::move(lister); }

// The names of a kind are gathered once, from AddAsset and from the registered lister, and then
// kept. A later call returns the kept set and reports no faults again. The reference lasts until
// AddAsset or CheckAssets drops that kind's entry.
const std::set<std::string, std::less<>>& Content::AssetsOf(std::string_view kind, std::vector<LoadError>* errors) const {
    auto it = listedAssets_.find(kind);
    if (it != listedAssets_.end()) return it->second;
    std::set<std::string, std::less<>> names;
    if (auto added = addedAssets_.find(kind); added != addedAssets_.end()) names = added->second;
    if (auto lister = AssetKinds().find(kind); lister != AssetKinds().end() && !root_.empty()) {
        // Faults go to the caller's list if there is one. Otherwise they land in `local` and are
        // logged, so they are not lost.
        std::vector<LoadError> local;
        for (auto& n : lister->second(*this, errors ? *errors : local)) names.insert(std::move(n));
        for (const auto& e : local) Log::Error(e.ToString());
    }
    return listedAssets_.emplace(std::string(kind), std::move(names)).first->second;
}

bool Content::HasAsset(std::string_view kind, std::string_view name) const {
    // A kind with neither a lister nor added names cannot be checked, so any name passes.
    if (!AssetKinds().count(kind) && !addedAssets_.count(kind)) return true;
    return AssetsOf(kind, nullptr).count(name) > 0;
}

void Content::AddAsset(const std::string& kind, const std::string& name) {
    addedAssets_[kind].insert(name);
    // Drops the kept set, so the next query merges the new name with what the lister finds.
    listedAssets_.erase(kind);
}

void Content::CheckAssets(std::vector<LoadError>& errors) const {
    for (const auto& [kind, lister] : AssetKinds()) {
        // The kept set must go first: AssetsOf would return it without running the lister, and its
        // faults would not reach `errors`.
        listedAssets_.erase(kind);
        AssetsOf(kind, &errors);
    }
}

}  // namespace platform
