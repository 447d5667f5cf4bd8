#pragma once

#include <string>

class Args;

// The runner's commands. Each returns the process exit code.
int PlayCommand(int argc, char** argv);
int ValidateCommand(int argc, char** argv);
int PrefsCommand(int argc, char** argv);
int InspectCommand(int argc, char** argv);
int ExploreCommand(int argc, char** argv);

/// The content folder: --content, else the one the runner was built with.
std::string ContentDir(const Args& args);
