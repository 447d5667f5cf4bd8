// A template file as the loader reads it: checked as `validate` does, and when it passes,
// copied into a world of the shipped content and played for a few frames.

#include "FuzzSupport.h"
#include "platform/core/World.h"

namespace {
constexpr const char* kTemplate = "FuzzInput/Template";
constexpr int kFrames = 3;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    fuzzsupport::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& content = fuzzsupport::ShippedContent();
    content->AddTemplate(kTemplate, fuzzsupport::Text(data, size));
    fuzzsupport::FreshInstall install;
    std::vector<platform::LoadError> errors;
    const platform::Template* t = content->LoadTemplate(kTemplate, &errors);
    if (!t) return 0;
    {
        platform::World scratch(content);
        scratch.ValidateObjects(platform::Json::array({t->object}), t->file, errors);
    }
    if (!errors.empty()) return 0;
    platform::World world(content);
    if (world.Instantiate(kTemplate)) world.StepFrames(kFrames);
    return 0;
}
