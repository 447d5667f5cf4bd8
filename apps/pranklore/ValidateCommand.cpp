#include <cstdio>

#include "Args.h"
#include "Commands.h"
#include "Timeline.h"
#include "platform/core/Log.h"
#include "platform/core/Validate.h"

using namespace platform;

namespace {
const char* kHelp =
    "usage: pranklore validate [--content DIR]\n"
    "\n"
    "Loads every scene of content/project.json and every template under content/Resources,\n"
    "with the template instances they place and their overrides, without running them, and\n"
    "prints every error with its file, object and field. Every method that data names, in a\n"
    "button's bound calls or an animation event, must be one its target can run by name.\n"
    "Exits 1 when there is any error.\n";
}

int ValidateCommand(int argc, char** argv) {
    Args args(argc, argv, 2, {"content"});
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.ok() || !args.Unknown({"content"}).empty() || !args.positional().empty()) {
        std::fprintf(stderr, "pranklore validate: %s\n\n%s", args.ok() ? "unexpected arguments" : args.error().c_str(),
                     kHelp);
        return 2;
    }
    Log::SetEcho(false);
    std::vector<LoadError> errors;
    auto content = Content::Open(ContentDir(args), errors);
    if (!content) {
        for (const auto& e : errors) std::printf("%s\n", Timeline::Printable(e.ToString()).c_str());
        std::printf("%zu errors\n", errors.size());
        return 1;
    }
    ValidationReport report = ValidateContent(content);
    for (const auto& e : report.errors) std::printf("%s\n", Timeline::Printable(e.ToString()).c_str());
    std::printf("%d files checked, %zu errors\n", report.files, report.errors.size());
    return report.errors.empty() ? 0 : 1;
}
