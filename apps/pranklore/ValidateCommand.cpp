/*
 * Checks a content folder without playing it and turns the result into an exit status: 0 for no
 * errors, 1 for errors or content that won't open, 2 for bad arguments. The content's own errors
 * and the undeclared tags gather in one report, which is printed first. The room server's policy
 * is checked after that, prints its own problems and hands back only their number, which is added
 * to the total.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Args.h"
#include "Commands.h"
#include "Timeline.h"
#include "platform/core/CodeTags.h"
#include "platform/core/Log.h"
#include "platform/core/Validate.h"
#include "platform/net/RemoteCalls.h"
#include "platform/net/wire/RoomPolicy.h"

using namespace platform;

namespace {
const char* kHelp =
    "usage: pranklore validate [--content DIR]\n"
    "\n"
    "Loads every scene of content/project.json and every template under content/Resources,\n"
    "with the template instances they place and their overrides, without running them, and\n"
    "prints every error with its file, object and field. Every method that data names, in a\n"
    "button's bound calls or an animation event, must be one its target can run by name.\n"
    "Every tag the code looks objects up by must be declared in project.json. An older\n"
    "interactable's button must call something, a part only a button runs must have one that\n"
    "calls it, and a tooltip must read as a player's text, not an object's name.\n"
    "The room server's policy, server/room_policy.json, must list every remote call the game\n"
    "registers with the same argument types, and no other.\n"
    "Exits 1 when there is any error.\n";

// The room server's policy, against the remote calls the game registers. Content without a
// server folder (a test's own) has none to check; -1 then.
int ValidateRoomPolicy(const std::string& contentDir) {
    const std::string file = "server/room_policy.json";
    std::error_code ec;
    // With an error code passed, a lookup that fails returns false instead of throwing, so it too
    // counts as having no server folder.
    if (!std::filesystem::exists(contentDir + "/server", ec)) return -1;
    std::ifstream in(contentDir + "/" + file, std::ios::binary);
    // Once the server folder exists the policy is required, so a file that can't be opened is one
    // error, not a skip.
    if (!in) {
        std::printf("%s: missing\n", file.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    const auto policy = net::wire::RoomPolicy::Parse(text.str(), problem);
    if (!policy) {
        std::printf("%s: %s\n", file.c_str(), problem.c_str());
        return 1;
    }
    const std::vector<std::string> problems = net::CheckPolicyAgainstRegistered(*policy);
    for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    return static_cast<int>(problems.size());
}
std::string Errors(std::size_t n) { return std::to_string(n) + (n == 1 ? " error" : " errors"); }
}  // namespace

int ValidateCommand(int argc, char** argv) {
    Args args(argc, argv, 2, {"content"});
    // Asked before the arguments are checked, so help wins over an unknown option and exits 0.
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (const std::string problem = args.Problem({"content", "help"}); !problem.empty()) {
        std::fprintf(stderr, "pranklore validate: %s\n\n%s", Timeline::Printable(problem).c_str(), kHelp);
        return 2;
    }
    Log::SetEcho(false);
    std::vector<LoadError> errors;
    auto content = Content::Open(ContentDir(args), errors);
    if (!content) {
        for (const auto& e : errors) std::printf("%s\n", Timeline::Printable(e.ToString()).c_str());
        std::printf("%s\n", Errors(errors.size()).c_str());
        return 1;
    }
    ValidationReport report = ValidateContent(content);
    // Adds to the same error list, so it has to run before the loop that prints it and the total
    // below.
    CheckCodeTagsDeclared(content->project(), CodeTags(), report.errors);
    for (const auto& e : report.errors) std::printf("%s\n", Timeline::Printable(e.ToString()).c_str());
    const int policy = ValidateRoomPolicy(ContentDir(args));
    // The -1 for "nothing to check" must not reach the unsigned sum, where it would become a huge
    // count.
    const std::size_t policyErrors = policy > 0 ? static_cast<std::size_t>(policy) : 0;
    // The policy counts as one more file whenever there is a server folder. With 40 files, one
    // content error and two policy problems this prints "41 files checked, 3 errors".
    std::printf("%d files checked, %s\n", report.files + (policy >= 0 ? 1 : 0),
                Errors(report.errors.size() + policyErrors).c_str());
    return report.errors.empty() && policyErrors == 0 ? 0 : 1;
}
