#pragma once

// Runs the game runner as its own process, the way a player or a script starts it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace testsupport {

struct RunResult {
    int code = -1;
    std::string out;  // stdout and stderr together
};

inline RunResult Runner(const std::string& args) {
    const std::string command = std::string(PRANKLORE_RUNNER) + " " + args + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// Plays the demo's script into `store`, a new preference store: the store a player has who won
/// level 1 and went back to the menu.
inline RunResult PlayDemoInto(const std::filesystem::path& store) {
    return Runner("play --seconds 90 --script " + std::string(PRANKLORE_CONTENT_DIR) + "/scripts/demo.json --save " +
                  store.string());
}

/// Error lines in a run's timeline, less the ones the game writes at error level on purpose
/// while nothing is wrong (the item steps' trace lines).
inline std::string ErrorLines(const std::string& out) {
    static const char* const kTraceLines[] = {"Applied On: ", "Setting Rotation", "Add Drop Force",
                                              "Use On interacation "};
    std::istringstream in(out);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.find(" error ") == std::string::npos || line.find("log ") == std::string::npos) continue;
        bool trace = false;
        for (const char* t : kTraceLines) trace = trace || line.find(t) != std::string::npos;
        if (!trace) found += line + "\n";
    }
    return found;
}

}  // namespace testsupport
