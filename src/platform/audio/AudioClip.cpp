/*
 * Reads the game's clip list from JSON and answers how long a clip lasts. The list file is
 * optional: a missing one gives an empty library without an error, while an unreadable or
 * malformed one adds to the caller's error list. A bad entry is skipped and the rest still load.
 * Lookups give an unknown name length 0, by which callers tell that nothing will play.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Codecs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace platform {
namespace {

struct ClipEntry {
    PL_RECORD(ClipEntry, name, length)
    std::string name;
    float length = 0;
};

std::filesystem::path ClipListFile(const Content& content) { return content.root() / "audio" / "clips.json"; }

// Reads the file anew on each call, so clips added only in memory are not among these names.
std::vector<std::string> ListClips(const Content& content, std::vector<LoadError>& errors) {
    return AudioClipLibrary::FromContent(content, errors).Names();
}

}  // namespace

void RegisterAudioClipAssets() { Content::RegisterAssetKind(AudioClipKind::kind, ListClips); }

AudioClipLibrary AudioClipLibrary::FromJson(const Json& json, const std::string& file, std::vector<LoadError>& errors) {
    AudioClipLibrary library;
    ReadContext ctx(file, errors);
    if (!json.is_array()) {
        ctx.Fail("the clip list is a list of {\"name\", \"length\"}");
        return library;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        ReadContext::FieldScope scope(ctx, std::to_string(i), true);
        ClipEntry entry;
        if (!Codec<ClipEntry>::Read(json[i], entry, ctx)) continue;
        if (entry.name.empty()) {
            ReadContext::FieldScope field(ctx, "name");
            ctx.Fail("a clip needs a name");
        } else if (library.Has(entry.name)) {
            // The first entry of a name stays, unlike in Add, where the later length replaces the
            // earlier.
            ReadContext::FieldScope field(ctx, "name");
            ctx.Fail("a second clip named '" + entry.name + "'");
        } else if (!(entry.length > 0)) {
            // The negated test also catches NaN, which a plain length <= 0 would let through.
            ReadContext::FieldScope field(ctx, "length");
            ctx.Fail("a clip needs a length above 0 seconds");
        } else {
            library.Add(entry.name, entry.length);
        }
    }
    return library;
}

AudioClipLibrary AudioClipLibrary::FromContent(const Content& content, std::vector<LoadError>& errors) {
    if (content.root().empty()) return {};
    const std::filesystem::path path = ClipListFile(content);
    std::error_code ec;
    // With the error code, a failed check does not throw and counts as a missing file.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string problem;
    if (!content.FileInside(std::filesystem::path("audio") / "clips.json", problem)) {
        errors.push_back(LoadError{path.string(), "", "", problem});
        return {};
    }
    const auto json = ReadContentJson(path, problem);
    if (!json) {
        errors.push_back(LoadError{path.string(), "", "", problem});
        return {};
    }
    return FromJson(*json, path.string(), errors);
}

void AudioClipLibrary::Add(const std::string& name, float length) { lengths_[name] = length; }

bool AudioClipLibrary::Has(std::string_view name) const { return lengths_.find(name) != lengths_.end(); }

float AudioClipLibrary::Length(std::string_view name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? 0.0f : it->second;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, length] : lengths_) out.push_back(name);
    return out;
}

float ClipLength(const AudioClip& clip) {
    if (clip.empty()) return 0;
    // The first sound call in a world may create its system here, which loads the clip list.
    return World::Current().GetOrAddSystem<AudioSystem>().clips().Length(clip.name);
}

}  // namespace platform
