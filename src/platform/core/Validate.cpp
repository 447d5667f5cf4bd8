#include "platform/core/Validate.h"

#include <set>
#include <tuple>

#include "platform/core/World.h"

namespace platform {

ValidationReport ValidateContent(const std::shared_ptr<Content>& content) {
    ValidationReport report;
    // A world of its own, so nothing of a running game is touched.
    World scratch(content);
    content->CheckAssets(report.errors);
    for (const std::string& scene : content->SceneNames()) {
        ++report.files;
        std::string file;
        auto data = content->SceneData(scene, report.errors, &file);
        if (data) scratch.ValidateObjects((*data)["objects"], file, report.errors);
    }
    for (const std::string& path : content->TemplatePaths()) {
        ++report.files;
        const Template* t = content->LoadTemplate(path, &report.errors);
        if (t) scratch.ValidateObjects(Json::array({t->object}), t->file, report.errors);
    }
    // A template's own problems come again from every scene or template that places it; each is
    // told once.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
    std::erase_if(report.errors, [&](const LoadError& e) {
        return !seen.insert({e.file, e.object, e.field, e.message}).second;
    });
    return report;
}

}  // namespace platform
