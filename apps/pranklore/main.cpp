#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Commands.h"
#include "game/Game.h"

// Built with AddressSanitizer, play ends as any program does, so that its leak check runs.
#if defined(__SANITIZE_ADDRESS__)
#define PRANKLORE_CHECKS_LEAKS_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRANKLORE_CHECKS_LEAKS_AT_EXIT 1
#endif
#endif

namespace {

const char* kUsage =
    "pranklore: the game runner (headless)\n"
    "\n"
    "usage: pranklore <command> [options]\n"
    "\n"
    "commands:\n"
    "  play       load the first scene and step it, printing a timeline\n"
    "  validate   load every scene and template under content/ and report every error\n"
    "  prefs      read and edit a preference store file (dump, get, set, reset)\n"
    "  inspect    load a scene and print its objects and their fields as JSON\n"
    "  explore    play seeded random input and check the game's rules every frame\n"
    "\n"
    "'pranklore <command> --help' describes a command.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    RegisterGameTypes();
    const std::string command = argv[1];
    if (command == "play") {
        const int code = PlayCommand(argc, argv);
        // Play has closed its store and every file it wrote (the analytics file is flushed line
        // by line): what is left is memory, taken back with the process rather than freed block
        // by block.
#ifndef PRANKLORE_CHECKS_LEAKS_AT_EXIT
        std::fflush(nullptr);
        std::_Exit(code);
#endif
        return code;
    }
    if (command == "validate") return ValidateCommand(argc, argv);
    if (command == "prefs") return PrefsCommand(argc, argv);
    if (command == "inspect") return InspectCommand(argc, argv);
    if (command == "explore") {
        const int code = ExploreCommand(argc, argv);
#ifndef PRANKLORE_CHECKS_LEAKS_AT_EXIT
        std::fflush(nullptr);
        std::_Exit(code);
#endif
        return code;
    }
    std::fprintf(stderr, "pranklore: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return 2;
}
