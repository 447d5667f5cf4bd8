#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"

namespace platform {

/// The asset kind of sound clips, listed in content/audio/clips.json.
struct AudioClipKind {
    static constexpr const char* kind = "audio clip";
};

/// A sound clip named in data; its length comes from the clip list.
using AudioClip = AssetRef<AudioClipKind>;

/// The clips of the game by name, with their lengths in seconds.
class AudioClipLibrary {
public:
    /// Reads a clip list, [{"name": "Scream", "length": 1.25}, ...]. Broken entries are
    /// reported with `file` and their field, and left out.
    static AudioClipLibrary FromJson(const Json& json, const std::string& file, std::vector<LoadError>& errors);
    /// Reads `root`/audio/clips.json; a content folder without that file has no clips.
    static AudioClipLibrary FromContent(const Content& content, std::vector<LoadError>& errors);

    /// Adds or replaces a clip. [Limit: length > 0]
    void Add(const std::string& name, float length);
    /// True when a clip has that name.
    bool Has(std::string_view name) const;
    /// Seconds; 0 for an unknown name.
    float Length(std::string_view name) const;
    /// Every clip name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, float, std::less<>> lengths_;
};

/// The clip's length in the current world's clip list; 0 for no clip or an unknown one.
float ClipLength(const AudioClip& clip);

/// Lets content checks list the audio clips by name.
void RegisterAudioClipAssets();

}  // namespace platform
