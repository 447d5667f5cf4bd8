#pragma once

// Runs the game runner as its own process, the way a player or a script starts it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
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

}  // namespace testsupport
