/*
 * Fingerprints a content folder together with the running program, and keeps a short text list of
 * such fingerprints on disk. Fingerprint feeds the program's build id and size, the canonical root
 * and then the folder's entries in sorted order into one Fingerprinter, and gives up with nullopt
 * as soon as something cannot be read. Holds and Add both load the list through ReadRecord, and
 * Add writes it back with the newest last. A record that is absent or starts with another header
 * counts as empty, so its fingerprints are simply not found.
 */
#include "platform/core/ContentCheckRecord.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/core/Content.h"

namespace platform {
namespace {

/// Two 64-bit lanes of multiply-and-shift mixing: 128 bits against an accidental match of two
/// different contents (the record is no defence against someone who can write the user's
/// cache, who could as well write the content).
class Fingerprinter {
public:
    void Add(std::string_view bytes) {
        // The length goes in first to mark where each string ends: "ab" then "c" feeds other words
        // than "a" then "bc". An 11-byte string mixes in the word 11, one full word and a tail
        // holding its last 3 bytes.
        Word(bytes.size());
        std::size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            Word(w);
        }
        // Unused tail bytes stay zero; the length mixed in above tells them from real zero bytes.
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
        Word(tail);
    }
    // Both lanes carry their state from word to word, one taking the word in by xor and the other
    // by addition, so the order of calls is part of the result.
    void Word(std::uint64_t w) {
        a_ = (a_ ^ w) * 0xff51afd7ed558ccdULL;
        a_ ^= a_ >> 32;
        b_ = (b_ + w) * 0xc4ceb9fe1a85ec53ULL;
        b_ = (b_ << 23) | (b_ >> 41);
    }
    std::string Hex() const {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (std::uint64_t v : {a_, b_})
            for (int shift = 60; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
        return out;
    }

private:
    std::uint64_t a_ = 0x9E3779B97F4A7C15ULL;
    std::uint64_t b_ = 0xC2B2AE3D27D4EB4FULL;
};

/// The running program's build id (its linker's hash of the whole program), with its size.
std::optional<std::string> ProgramIdentity() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            // The first object listed is the program itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const char* name = at + sizeof(ElfW(Nhdr));
                    // Name and description are each padded to a multiple of 4 bytes: a name of 5
                    // takes 8, while "GNU" with its terminator is exactly 4 and needs none.
                    const char* desc = name + ((note->n_namesz + 3) & ~3u);
                    if (desc + note->n_descsz > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        static_cast<std::string*>(out)->assign(desc, note->n_descsz);
                        return 1;
                    }
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            // A non-zero return ends the walk, so shared libraries are not looked at even when the
            // program has no build id; id then stays empty and the result is nullopt.
            return 1;
        },
        &id);
    struct stat st {};
    if (id.empty() || ::stat("/proc/self/exe", &st) != 0) return std::nullopt;
    return id + "/" + std::to_string(st.st_size);
}

constexpr const char* kRecordHeader = "pranklore checked content";
constexpr std::size_t kKept = 32;
/// More than any content folder holds; past it, fingerprinting would cost more than it saves.
constexpr std::uintmax_t kMostFingerprintedBytes = 256u << 20;

// Returns the fingerprints oldest first, skipping blank lines. Add writes at most 32, and the
// limit of 128 here caps what is taken from a longer file.
std::vector<std::string> ReadRecord(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line != kRecordHeader) return lines;
    while (std::getline(in, line) && lines.size() < 4 * kKept)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::filesystem::path ContentCheckRecord::DefaultPath() {
    // XDG asks to ignore a relative XDG_CACHE_HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "pranklore" / "checked-content";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "pranklore" / "checked-content";
    return {};
}

std::optional<std::string> ContentCheckRecord::Fingerprint(const Content& content) {
    if (content.root().empty()) return std::nullopt;
    const auto program = ProgramIdentity();
    if (!program) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(content.root(), ec);
    if (ec) return std::nullopt;

    Fingerprinter print;
    print.Add(*program);
    print.Add(root.string());
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) return std::nullopt;
    // Directory iteration order is unspecified, so unsorted entries could give the same files
    // different fingerprints.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().native() < b.path().native(); });
    std::uintmax_t bytes = 0;
    // The walk names each entry as the root, a separator and the path below it.
    const std::size_t below = root.native().size() + (root.native().ends_with('/') ? 0 : 1);
    for (const auto& entry : entries) {
        print.Add(std::string_view(entry.path().native()).substr(below));
        const std::filesystem::file_status own = entry.symlink_status(ec);
        if (ec) return std::nullopt;
        print.Word(static_cast<std::uint64_t>(own.type()));
        if (own.type() == std::filesystem::file_type::symlink) {
            // A link is read through, and where it points decides whether it stays inside.
            const auto target = std::filesystem::read_symlink(entry.path(), ec);
            if (ec) return std::nullopt;
            // This test follows the link. The walk does not descend into linked folders, so
            // accepting a link to one would leave its files out of the fingerprint.
            const bool toFile = entry.is_regular_file(ec);
            if (ec || !toFile) return std::nullopt;
            print.Add(target.native());
        } else if (own.type() != std::filesystem::file_type::regular) {
            // A folder counts by its path and type alone, so adding even an empty one changes what
            // is hashed.
            continue;
        }
        std::string problem;
        const auto text = ReadContentFile(entry.path(), problem);
        if (!text || (bytes += text->size()) > kMostFingerprintedBytes) return std::nullopt;
        print.Add(*text);
    }
    return print.Hex();
}

bool ContentCheckRecord::Holds(const std::string& fingerprint) const {
    if (file_.empty()) return false;
    const auto lines = ReadRecord(file_);
    return std::find(lines.begin(), lines.end(), fingerprint) != lines.end();
}

void ContentCheckRecord::Add(const std::string& fingerprint) const {
    if (file_.empty()) return;
    std::vector<std::string> lines = ReadRecord(file_);
    // Removing it first moves a known fingerprint to the newest end instead of listing it twice.
    // If the list then has 33 lines, the trim below drops the oldest one.
    std::erase(lines, fingerprint);
    lines.push_back(fingerprint);
    if (lines.size() > kKept) lines.erase(lines.begin(), lines.end() - kKept);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Written whole beside it and renamed over it, so a reader never meets half a record.
    const std::filesystem::path temporary = file_.string() + "." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kRecordHeader << "\n";
        for (const auto& line : lines) out << line << "\n";
        // Flushing before the test makes a failed open or a full disk show here, while the old
        // record is still untouched.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace platform
