#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class Content;

/// The content folders a whole check found no error in, each by the fingerprint of its files
/// together with the program that checked them, kept in a small file of the user's cache. A
/// run of the same program on the same files then need not check them again; any change to a
/// file, to the folder's layout or to the program makes another fingerprint, checked afresh.
class ContentCheckRecord {
public:
    explicit ContentCheckRecord(std::filesystem::path file) : file_(std::move(file)) {}

    /// `$XDG_CACHE_HOME/pranklore/checked-content`, else under `$HOME/.cache`; empty when
    /// neither is known (nothing is then recorded).
    static std::filesystem::path DefaultPath();

    /// The fingerprint of every file under the content's folder (names, kinds, links' targets,
    /// bytes), its place and the running program. Nullopt when it cannot be taken for sure (no
    /// folder, a file that cannot be read, a link to a folder, more bytes than content holds):
    /// such content is always checked.
    static std::optional<std::string> Fingerprint(const Content& content);

    /// Whether the record holds the fingerprint.
    bool Holds(const std::string& fingerprint) const;
    /// Adds the fingerprint, keeping the latest few. A record that cannot be written is left
    /// as it is: the content is then only checked again next time.
    void Add(const std::string& fingerprint) const;

private:
    std::filesystem::path file_;
};

}  // namespace platform
