// The asset lists as the content loader reads them: the input is written as the clip list, the
// sprite list, the material list and an animator controller of a content folder of its own,
// which is then opened and checked as `validate` does. A controller that loads is played on an
// object for a while, every parameter set, and the world's clips and materials are read.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace fs = std::filesystem;

namespace {

// Names the controller in three places that must agree: the JSON file under animators, the direct
// load, and the reference Play gives its animator.
constexpr const char* kController = "Fuzz";
constexpr int kFrames = 30;

// The process id keeps fuzzers running side by side from overwriting each other's files.
const fs::path& Folder() {
    static const fs::path folder = fuzzsupport::ScratchBase() / ("pranklore-fuzz-assets-" + std::to_string(::getpid()));
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

// Truncating drops the tail of a longer previous input. A failed write aborts, since the run would
// otherwise test something other than its input.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
}

// Runs 15 frames with the parameters untouched, then 15 more after setting them and jumping to a
// state. The controller argument only supplies names; the animator finds its own controller
// through the world's content.
void Play(const std::shared_ptr<platform::Content>& content, const platform::AnimatorController& controller) {
    platform::World world(content);
    platform::GameObject* go = world.CreateGameObject("Animated");
    auto* animator = go->AddComponent<platform::Animator>();
    animator->SetController(platform::RuntimeAnimatorController{kController});
    world.StepFrames(kFrames / 2);
    for (const platform::AnimatorParameter& p : controller.parameters()) {
        switch (p.type) {
            case platform::AnimatorParameterType::Int: animator->SetInteger(p.name, 1); break;
            case platform::AnimatorParameterType::Float: animator->SetFloat(p.name, 1.0f); break;
            case platform::AnimatorParameterType::Bool: animator->SetBool(p.name, true); break;
            case platform::AnimatorParameterType::Trigger: animator->SetTrigger(p.name); break;
        }
    }
    // The last state is picked in each layer. Layers without states are skipped, as back() on an
    // empty list is undefined.
    for (const platform::AnimatorLayer& layer : controller.layers())
        if (!layer.states.empty()) animator->Play(layer.states.back().name);
    world.StepFrames(kFrames / 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    // Clears anything left by an earlier process that had the same id.
    RemoveFolder();
    fs::create_directories(Folder() / "audio");
    fs::create_directories(Folder() / "animators");
    Write(Folder() / "project.json", "{\"scenes\": []}");
    // Folder() was first called above, before this registration, so its static path is destroyed
    // only after RemoveFolder has run at exit.
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzsupport::Text(data, size);
    Write(Folder() / "audio" / "clips.json", text);
    Write(Folder() / "sprites.json", text);
    Write(Folder() / "materials.json", text);
    Write(Folder() / "animators" / (std::string(kController) + ".json"), text);

    fuzzsupport::FreshInstall install;
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(Folder(), errors);
    // Bad lists are expected to show up in errors while the folder still opens, so an input that
    // prevents opening counts as a finding.
    if (!content) std::abort();
    content->CheckAssets(errors);
    {
        // The scope destroys this world before Play creates its own.
        platform::World world(content);
        const auto& clips = world.GetOrAddSystem<platform::AudioSystem>().clips();
        for (const std::string& name : clips.Names()) (void)clips.Length(name);
        // These names are fixed, so the lookup also runs for materials the input doesn't define.
        for (const std::string& name : {"PadlockRed", "TeacherFace", ""})
            (void)platform::Material::Named(name).GetColor("_Color");
    }
    std::vector<platform::LoadError> controllerErrors;
    // A controller that doesn't load is an ordinary outcome for a fuzzed input: playing is skipped
    // and the run ends normally.
    if (auto controller = platform::AnimatorController::Load(*content, kController, controllerErrors))
        Play(content, *controller);
    return 0;
}
