// An input script as the runner reads it, and when it parses, applied to the menu scene of the
// shipped content for a few seconds of play.

#include "FuzzSupport.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"

namespace {
constexpr const char* kScene = "Menu";
constexpr int kFrames = 120;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    fuzzsupport::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Json json = platform::Json::parse(fuzzsupport::Text(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Parse(json, "fuzz input", errors);
    if (!script) return 0;
    for (const platform::InputAction& a : script->actions()) (void)a.Describe();
    fuzzsupport::FreshInstall install;
    platform::World world(fuzzsupport::ShippedContent());
    if (!world.LoadSceneNow(kScene)) std::abort();
    for (int i = 0; i < kFrames && !script->finished(); ++i) {
        script->ApplyDue(world);
        world.RunFrame();
    }
    return 0;
}
