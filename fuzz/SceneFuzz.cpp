// A scene file as the loader reads it: checked as `validate` does, and when it passes, loaded
// into a world of the shipped content and played for a few frames.

#include "FuzzSupport.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kScene = "FuzzScene";
constexpr int kFrames = 3;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    fuzzsupport::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& content = fuzzsupport::ShippedContent();
    content->AddScene(kScene, fuzzsupport::Text(data, size));
    fuzzsupport::FreshInstall install;
    std::vector<platform::LoadError> errors;
    std::string file;
    auto json = content->SceneData(kScene, errors, &file);
    if (!json) return 0;
    {
        platform::World scratch(content);
        scratch.ValidateObjects((*json)["objects"], file, errors);
    }
    if (!errors.empty()) return 0;
    platform::World world(content);
    if (world.LoadSceneNow(kScene)) world.StepFrames(kFrames);
    return 0;
}
