#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Content.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform {

struct ValidationReport {
    int files = 0;
    std::vector<LoadError> errors;
};

/// One problem a content rule found on a component: the field as "Type.field" and what is wrong.
struct RuleFinding {
    std::string field;
    std::string message;
};

/// A rule over the authored values of one component, run on the component as loaded, never woken.
using ContentRule = std::function<void(const Component& component, std::vector<RuleFinding>& findings)>;

/// Adds a rule that validation runs on every component of `type` (derived types included), for
/// what only a run would otherwise show. A rule added again under the same name replaces it.
void AddContentRule(const std::string& name, const TypeInfo& type, ContentRule rule);

/// Whether the template at `path` has a component of `type` (derived types count) on its root
/// object; `problem` says what is missing. For rules over templates that code copies and then
/// looks into.
bool TemplateRootHas(const Content& content, std::string_view path, const TypeInfo& type, std::string& problem);

/// Adds a rule that a template named in `owner`'s field `field` (a template reference or a list
/// of them) has a `required` on its root: code copies the template and looks for one there.
void RequireTemplateComponent(const TypeInfo& owner, const std::string& field, const TypeInfo& required);

/// An object of a scene as a scene rule sees it: its path, whether it is active as authored (with
/// its parents), and the types of its components.
struct SceneObjectTypes {
    std::string path;
    bool active = true;
    std::vector<const TypeInfo*> components;
};

/// One problem a scene rule found: the object's path, the field as "Type.field" and what is wrong.
struct SceneRuleFinding {
    std::string object;
    std::string field;
    std::string message;
};

/// A rule over the objects of one whole scene, for what no single component can tell (a service
/// the scene's components reach that must be somewhere in the scene).
using SceneRule =
    std::function<void(const std::vector<SceneObjectTypes>& objects, std::vector<SceneRuleFinding>& findings)>;

/// Adds a rule that validation runs on every scene of the project (templates are not scenes). A
/// rule added again under the same name replaces it.
void AddSceneRule(const std::string& name, SceneRule rule);

/// Reports, as errors of project.json, each of `codeTags` that `project` does not declare: the
/// code compares objects with that tag, and no object can carry it. `pranklore validate` runs it
/// over `CodeTags()`; a test's own small project declares only the tags its case needs.
void CheckCodeTagsDeclared(const Project& project, const std::vector<std::string>& codeTags,
                           std::vector<LoadError>& errors);

/// A rule over where the objects of one whole scene stand (an item over its floor), as built and
/// never woken: `objects` live for the call only. The rule may build, with InspectTemplate,
/// what the scene's code places at run time, and reports into `errors` with each problem's
/// file (`file` is the scene's, `scene` its name).
using SceneLayoutRule =
    std::function<void(World& world, const std::string& scene, const std::vector<const GameObject*>& objects,
                       const std::string& file, std::vector<LoadError>& errors)>;

/// Adds a rule that validation runs on every scene of the project. A rule added again under the
/// same name replaces it.
void AddSceneLayoutRule(const std::string& name, SceneLayoutRule rule);

/// Builds the template at `path` as validation does, never woken, and shows `inspect` its
/// objects (its root first) and its file while they stand. Its own problems are the template
/// check's to report, not the caller's. False when there is no such template or it cannot be read.
bool InspectTemplate(World& world, std::string_view path,
                     const std::function<void(const std::vector<const GameObject*>& objects, const std::string& file)>& inspect);

/// Builds the scene `name` as validation does, never woken, and shows `inspect` its objects and
/// its file while they stand, for a rule that needs what another scene of the run keeps (the
/// first scene's objects kept across scene loads). Its own problems are its own check's to
/// report. False when there is no such scene or it cannot be read.
bool InspectScene(World& world, std::string_view name,
                  const std::function<void(const std::vector<const GameObject*>& objects, const std::string& file)>& inspect);

/// Loads every scene of the project and every template under Resources/ without running
/// them, with the template instances they place and their overrides, and reports every
/// problem once with its file, object and field, the content rules' findings included.
/// The templates it parses for itself are let go, or, with `keepParsedAside`, set aside in
/// the content for a run that follows to take as it places them.
ValidationReport ValidateContent(const std::shared_ptr<Content>& content, bool keepParsedAside = false);

}  // namespace platform
