#pragma once

// Runs the game runner as its own process, the way a player or a script starts it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"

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

/// The runner's "--save PATH" for a new preference store at `store` whose player answered the
/// first-run privacy panel on an earlier start (consenting, the default): a level entered
/// straight away then plays at once, where a fresh store holds it under the panel.
inline std::string ConsentAnsweredSave(const std::filesystem::path& store) {
    auto opened = platform::PreferenceStore::Open(store);
    EXPECT_TRUE(opened && opened.store->SetInt("is_privacy_policy_shown", 1)) << store << ": " << opened.error;
    return "--save " + store.string();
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

/// What each press of `button` in a run's timeline set off in its own frame: the sounds played
/// ("Play SoundManager/Effects ClosetOpen"), joined by "; ", one entry a press ("" for none).
inline std::vector<std::string> SoundsOfEachPress(const std::string& out,
                                                  const std::string& button = "HUD/HUDItems/InteractButton") {
    std::vector<std::string> pressed;
    std::istringstream in(out);
    const std::regex line(R"(^ *([0-9.]+)s  (\S+) +(.*)$)");
    std::string text, at;
    for (std::smatch m; std::getline(in, text);) {
        if (!std::regex_match(text, m, line)) continue;
        if (m[2] == "input" && m[3] == "click " + button) {
            at = m[1];
            pressed.emplace_back();
        } else if (m[1] == at && m[2] == "audio" && !pressed.empty()) {
            pressed.back() += (pressed.back().empty() ? "" : "; ") + m[3].str();
        }
    }
    return pressed;
}

}  // namespace testsupport
