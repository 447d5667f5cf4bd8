/*
 * Runs the prefs subcommand, going from argument checks through the store to an exit code. The
 * whole command line, including the value for set, is checked before the store is opened for
 * writing. dump and get work on the entries of a snapshot, while set and reset open the store
 * itself. Exit code 2 means the request was refused, 1 that the path, the store or the key let it
 * down. The helpers turn entries into escaped text or JSON and decide whether a typed number
 * survives being kept as a float.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "Args.h"
#include "Commands.h"
#include "platform/core/Log.h"
#include "platform/storage/FloatText.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"

using namespace platform;

namespace {
const char* kHelp =
    "usage: pranklore prefs [--save PATH] dump [--json]\n"
    "       pranklore prefs [--save PATH] get KEY\n"
    "       pranklore prefs [--save PATH] set KEY VALUE --int|--float|--string\n"
    "       pranklore prefs [--save PATH] reset\n"
    "\n"
    "Reads and edits a preference store file (default under $XDG_DATA_HOME/pranklore).\n"
    "dump prints every key with its type and value, tab-separated, with tabs, line breaks,\n"
    "backslashes and other control characters written as \\t, \\n, \\\\ and \\xHH (--json: a JSON\n"
    "list instead); get prints one key's value and type, tab-separated and escaped as dump\n"
    "writes them (exit 1 when the key is missing); set stores a value\n"
    "of the given type; reset deletes every key. set refuses, storing nothing (exit 2), an\n"
    "integer beyond 32 bits and a float that would not read back as the number given: a float\n"
    "keeps 6 to 9 significant digits, so 0.1 and 42.5 are stored and read back as typed, while\n"
    "0.333333333333 (it would read back as 0.33333334), 1e39 and 1e-40 are refused, saying\n"
    "why. dump and get read a copy and never create or change a file. A damaged or foreign\n"
    "file is refused and left as it is.\n";

// One field of a dump line: what would break the line or the columns is written as an escape.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the control
        // character test below. As unsigned it is copied unchanged, so UTF-8 text stays readable.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            // Doubling the backslash keeps the output unambiguous: a real tab becomes \t, while a
            // backslash followed by the letter t becomes \\t.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// Numeric entries become JSON numbers when their text parses, so an Int entry holding "12" gives
// 12. Text that does not parse stays a JSON string, so the entry is still listed.
Json EntryJson(const PreferenceEntry& e) {
    Json value = e.value;
    if (e.type == PreferenceType::Int) {
        if (auto v = ParseInteger(e.value)) value = *v;
    } else if (e.type == PreferenceType::Float) {
        if (auto v = ParseNumber(e.value)) value = *v;
    }
    return Json{{"key", e.key}, {"type", EnumName(e.type)}, {"value", value}};
}

// The float `text` names, or why a float cannot hold it: past the float range it would be
// stored as infinity, below the smallest normal float as 0 or with digits lost, and with more
// digits than a float keeps it would read back as another number.
std::optional<float> ExactFloat(const std::string& text, std::string& why) {
    const std::optional<double> v = ParseNumber(text);
    if (!v) {
        why = "is not a finite number";
        return std::nullopt;
    }
    // Half a step past the largest float: from here on a float rounds to infinity.
    constexpr double kOverflow = 0x1.ffffffp+127;
    // Tested on the double before the cast, and with >= because the halfway value itself rounds to
    // infinity. 3.4028235e+38 lies slightly above the largest float but below this bound, so it
    // goes on and becomes the largest float.
    if (std::fabs(*v) >= kOverflow) {
        why = "is beyond the float range (at most about 3.4028235e+38)";
        return std::nullopt;
    }
    const auto f = static_cast<float>(*v);
    // The test is on the rounded float: 1e-40 has become a subnormal and 1e-50 has become 0, and
    // both are refused. A typed 0 is exact, so it is let through first.
    if (*v != 0 && std::fabs(f) < std::numeric_limits<float>::min()) {
        why = "is too small for a float (at least about 1.1754944e-38 unless 0)";
        return std::nullopt;
    }
    // What get and the game read back is the float's shortest text; a number that text does
    // not name (nor the float itself, digit for digit) would be stored as another one.
    const std::string stored = FloatText(f);
    const std::optional<double> readBack = ParseNumber(stored);
    // Either match is enough. 0.1 differs from its float, but the float's text "0.1" parses back
    // to the same double, so it is accepted. 0.333333333333 fails both ways, as its text is
    // 0.33333334. The first half accepts a float's exact value typed out in full, even if the
    // shortest text is another number.
    if (static_cast<double>(f) != *v && (!readBack || *readBack != *v)) {
        why = "has more digits than a float keeps (it would read back as " + stored + ")";
        return std::nullopt;
    }
    return f;
}
}  // namespace

int PrefsCommand(int argc, char** argv) {
    Args args(argc, argv, 2, {"save"});
    // Help is answered before the other checks, so it exits 0 even when no operation is named.
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const auto& words = args.positional();
    if (!args.ok() || words.empty() || !args.Unknown({"save", "int", "float", "string", "json"}).empty()) {
        std::fprintf(stderr, "pranklore prefs: %s\n\n%s", args.ok() ? "which operation?" : args.error().c_str(), kHelp);
        return 2;
    }
    const std::string& op = words[0];
    // The count includes the operation itself: get KEY is 2 words, set KEY VALUE is 3. An unknown
    // operation also gets 1 here and is refused by name below. The later reads of words[1] and
    // words[2] rely on this count.
    const std::size_t wanted = op == "get" ? 2 : op == "set" ? 3 : 1;
    if ((op != "dump" && op != "get" && op != "set" && op != "reset") || words.size() != wanted) {
        std::fprintf(stderr, "pranklore prefs: bad operation or arguments\n\n%s", kHelp);
        return 2;
    }
    const int types = args.Has("int") + args.Has("float") + args.Has("string");
    // The comparison catches set with no type flag and dump with one flag. dump with two flags
    // makes both sides false, so types > 1 is needed to refuse that.
    if ((op == "set") != (types == 1) || types > 1) {
        std::fprintf(stderr, "pranklore prefs: set takes exactly one of --int, --float, --string; nothing else does\n");
        return 2;
    }
    if (args.Has("json") && op != "dump") {
        std::fprintf(stderr, "pranklore prefs: only dump takes --json\n");
        return 2;
    }

    // Failures are printed here, once each, with the command's name.
    Log::SetEcho(false);
    const std::filesystem::path path = args.Value("save") ? std::filesystem::path(*args.Value("save")) : PreferenceStore::DefaultPath();
    if (path.empty()) {
        std::fprintf(stderr, "pranklore prefs: no store file given and no data folder known; use --save PATH\n");
        return 1;
    }

    if (op == "dump" || op == "get") {
        auto opened = PreferenceStore::OpenSnapshot(path);
        // A missing file is not a failure yet: dump goes on with no entries and exits 0, while get
        // ends at the missing key message with exit 1.
        if (!opened && opened.state != StoreFileState::Missing) {
            std::fprintf(stderr, "pranklore prefs: %s\n", opened.error.c_str());
            return 1;
        }
        std::vector<PreferenceEntry> entries;
        if (opened) {
            entries = opened.store->Entries();
            // Entries returns a plain list, so an error while reading shows only here. Without
            // this check a failed read would pass for the store's content.
            if (!opened.store->lastError().empty()) {
                std::fprintf(stderr, "pranklore prefs: %s\n", opened.store->lastError().c_str());
                return 1;
            }
        }
        if (op == "dump") {
            // This note goes to stderr, so that stdout carries only entries or the JSON list.
            if (!opened) std::fprintf(stderr, "pranklore prefs: %s; nothing is stored\n", opened.error.c_str());
            if (args.Has("json")) {
                Json list = Json::array();
                for (const auto& e : entries) list.push_back(EntryJson(e));
                std::printf("%s\n", DumpJson(list, 2).c_str());
            } else {
                for (const auto& e : entries)
                    std::printf("%s\t%s\t%s\n", Escaped(e.key).c_str(), EnumName(e.type).c_str(), Escaped(e.value).c_str());
            }
            return 0;
        }
        // Keys are compared unescaped, so KEY has to be given as it is stored, not as dump prints
        // it.
        for (const auto& e : entries)
            if (e.key == words[1]) {
                std::printf("%s\t%s\n", Escaped(e.value).c_str(), EnumName(e.type).c_str());
                return 0;
            }
        std::fprintf(stderr, "pranklore prefs: no key '%s'%s\n", Escaped(words[1]).c_str(),
                     opened ? "" : (" (" + opened.error + ")").c_str());
        return 1;
    }

    // What set would store is checked before the file is touched.
    const std::string key = op == "set" ? words[1] : std::string();
    const std::string value = op == "set" ? words[2] : std::string();
    // At most one of these gets a value, and the write below is chosen by which one has it. For
    // set, both empty means a string.
    std::optional<long long> intValue;
    std::optional<float> floatValue;
    if (op == "set" && args.Has("int")) {
        intValue = ParseInteger(value);
        // The range is checked on the long long, before the cast to int further down: 2147483648
        // is refused here instead of being narrowed to another number.
        if (!intValue || *intValue < INT32_MIN || *intValue > INT32_MAX) {
            std::fprintf(stderr, "pranklore prefs: '%s' is not a 32-bit integer\n", Escaped(value).c_str());
            return 2;
        }
    } else if (op == "set" && args.Has("float")) {
        std::string why;
        floatValue = ExactFloat(value, why);
        if (!floatValue) {
            std::fprintf(stderr, "pranklore prefs: '%s' %s; nothing was stored\n", Escaped(value).c_str(), why.c_str());
            return 2;
        }
    }

    auto opened = PreferenceStore::Open(path);
    if (!opened) {
        std::fprintf(stderr, "pranklore prefs: %s\n", opened.error.c_str());
        return 1;
    }
    // The reference points into what opened holds, so opened must stay in scope until the last use
    // of store.
    PreferenceStore& store = *opened.store;
    bool ok = false;
    if (op == "reset")
        ok = store.DeleteAll();
    else if (intValue)
        ok = store.SetInt(key, static_cast<int>(*intValue));
    else if (floatValue)
        ok = store.SetFloat(key, *floatValue);
    else
        ok = store.SetString(key, value);
    if (!ok) std::fprintf(stderr, "pranklore prefs: %s\n", store.lastError().c_str());
    return ok ? 0 : 1;
}
