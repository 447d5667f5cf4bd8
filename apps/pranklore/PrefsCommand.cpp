#include <cstdio>
#include <string>

#include "Args.h"
#include "Commands.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

using namespace platform;

namespace {
const char* kHelp =
    "usage: pranklore prefs [--save PATH] dump\n"
    "       pranklore prefs [--save PATH] get KEY\n"
    "       pranklore prefs [--save PATH] set KEY VALUE --int|--float|--string\n"
    "       pranklore prefs [--save PATH] reset\n"
    "\n"
    "Reads and edits a preference store file (default under $XDG_DATA_HOME/pranklore).\n"
    "dump prints every key with its type and value; get prints one value (exit 1 when the\n"
    "key is missing); set stores a value of the given type; reset deletes every key.\n";
}

int PrefsCommand(int argc, char** argv) {
    Args args(argc, argv, 2, {"save"});
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const auto& words = args.positional();
    if (!args.ok() || words.empty() || !args.Unknown({"save", "int", "float", "string"}).empty()) {
        std::fprintf(stderr, "pranklore prefs: %s\n\n%s", args.ok() ? "which operation?" : args.error().c_str(), kHelp);
        return 2;
    }
    const std::string& op = words[0];
    const std::size_t wanted = op == "get" ? 2 : op == "set" ? 3 : 1;
    if ((op != "dump" && op != "get" && op != "set" && op != "reset") || words.size() != wanted) {
        std::fprintf(stderr, "pranklore prefs: bad operation or arguments\n\n%s", kHelp);
        return 2;
    }
    const int types = args.Has("int") + args.Has("float") + args.Has("string");
    if ((op == "set") != (types == 1) || types > 1) {
        std::fprintf(stderr, "pranklore prefs: set takes exactly one of --int, --float, --string; nothing else does\n");
        return 2;
    }

    Log::SetEcho(false);
    const std::filesystem::path path = args.Value("save") ? std::filesystem::path(*args.Value("save")) : PreferenceStore::DefaultPath();
    if (path.empty()) {
        std::fprintf(stderr, "pranklore prefs: no store file given and no data folder known; use --save PATH\n");
        return 1;
    }
    auto opened = PreferenceStore::Open(path);
    if (!opened) {
        std::fprintf(stderr, "pranklore prefs: %s\n", opened.error.c_str());
        return 1;
    }
    PreferenceStore& store = *opened.store;

    if (op == "dump") {
        for (const auto& e : store.Entries())
            std::printf("%s\t%s\t%s\n", e.key.c_str(), EnumName(e.type).c_str(), e.value.c_str());
        return 0;
    }
    if (op == "get") {
        for (const auto& e : store.Entries())
            if (e.key == words[1]) {
                std::printf("%s\t%s\n", e.value.c_str(), EnumName(e.type).c_str());
                return 0;
            }
        std::fprintf(stderr, "pranklore prefs: no key '%s'\n", words[1].c_str());
        return 1;
    }
    if (op == "reset") return store.DeleteAll() ? 0 : 1;

    const std::string& key = words[1];
    const std::string& value = words[2];
    bool ok = false;
    if (args.Has("int")) {
        auto v = ParseInteger(value);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
            std::fprintf(stderr, "pranklore prefs: '%s' is not a 32-bit integer\n", value.c_str());
            return 2;
        }
        ok = store.SetInt(key, static_cast<int>(*v));
    } else if (args.Has("float")) {
        auto v = ParseNumber(value);
        if (!v) {
            std::fprintf(stderr, "pranklore prefs: '%s' is not a number\n", value.c_str());
            return 2;
        }
        ok = store.SetFloat(key, static_cast<float>(*v));
    } else {
        ok = store.SetString(key, value);
    }
    return ok ? 0 : 1;
}
