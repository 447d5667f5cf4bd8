/*
 * Loads a project's scenes and templates into a scratch world, wakes nothing, and gathers the
 * problems found into one report. Rules are registered by name in three static lists: per
 * component, per scene, and per scene layout. `ValidateContent` drives the check: assets first,
 * then scenes, then templates, with the objects built from them passed to the animation event
 * check and the content rules while they still stand. Scenes also go through the layout rules
 * while built, and through the scene rules once their objects are gone. Controllers that no
 * checked object plays come last, because that step needs the names gathered before it, and
 * repeated errors are then removed.
 */
#include "platform/core/Validate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSystem.h"

namespace platform {
namespace {

// The name identifies the rule when it is added again. The type is kept by address, so the
// `TypeInfo` has to outlive the list.
struct NamedRule {
    std::string name;
    const TypeInfo* type = nullptr;
    ContentRule rule;
};

// A function static is built on first use, so a rule can be added while other statics are still
// being set up. `ContentRuleIndex` keeps pointers into this vector, so adding a rule during a
// check would leave them dangling.
std::vector<NamedRule>& ContentRules() {
    static std::vector<NamedRule> rules;
    return rules;
}

struct NamedSceneRule {
    std::string name;
    SceneRule rule;
};

std::vector<NamedSceneRule>& SceneRules() {
    static std::vector<NamedSceneRule> rules;
    return rules;
}

struct NamedLayoutRule {
    std::string name;
    SceneLayoutRule rule;
};

// `ValidateContent` walks this list while the rules run, so a layout rule must not add another one
// from inside its own call.
std::vector<NamedLayoutRule>& LayoutRules() {
    static std::vector<NamedLayoutRule> rules;
    return rules;
}

// Prepends one parent name at a time up to the root: "Bulb" under "Lamp" under "Room" gives
// "Room/Lamp/Bulb". Names need not be unique, so two objects can share a path.
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* p = go.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

// `%g` drops trailing zeros, so 0.5 gives "0.5 s" and 1.0 gives "1 s". It prints at most six
// significant digits, which fits the buffer with room to spare.
std::string SecondsText(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(t));
    return buf;
}

/// Animation events call their methods by name, which only a run would otherwise find missing.
class AnimationEventCheck {
public:
    // Both references are kept, so the content and the error list must outlive the check. New
    // findings go straight into the caller's list.
    AnimationEventCheck(const Content& content, std::vector<LoadError>& errors) : content_(content), errors_(errors) {}

    /// The events of the object's animators reach a method of some component of that object
    /// (`components`, the object's own).
    void CheckObject(const GameObject& go, const std::vector<Component*>& components, const std::string& file) {
        for (Component* c : components) {
            // By the registered type, not a cast: most components of the content are no animator.
            if (!c->GetType().IsA(Animator::StaticType())) continue;
            // The `IsA` test above is what makes this unchecked cast valid.
            const auto* animator = static_cast<const Animator*>(c);
            if (animator->controller.empty()) continue;
            // Noted before the events are looked at, so a controller that fails to load still
            // counts as used and `CheckUnusedControllers` passes over it.
            used_.insert(animator->controller.name);
            ForEachEvent(animator->controller.name, [&](const std::string& at, const AnimationEvent& event) {
                // One receiver is enough. The `return` leaves the lambda for this event alone, and
                // `ForEachEvent` goes on with the next.
                for (const Component* receiver : components)
                    if (receiver->GetType().FindMethod(event.method)) return;
                errors_.push_back(LoadError{file, PathOf(go), "Animator.controller",
                                            "controller '" + animator->controller.name + "' (" + at + ") calls '" +
                                                event.method + "' at " + SecondsText(event.time) +
                                                ", which no component of the object has as a method callable by name"});
            });
        }
    }

    /// A controller no object in the data plays may still be set from code: its events reach a
    /// method of some registered type.
    void CheckUnusedControllers() {
        // Reads `used_`, so it has to run after `CheckObject` has seen the objects of the scenes
        // and templates. Called earlier, it would judge controllers in use by the looser rule.
        const std::filesystem::path folder = content_.root() / "animators";
        std::error_code ec;
        // Content with no root folder, or without an "animators" folder, has nothing to look
        // through. The `error_code` form of the test reports a failure as false instead of
        // throwing.
        if (content_.root().empty() || !std::filesystem::is_directory(folder, ec)) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().stem().string();
            // The stem is the controller's name, so "hero.json" is compared with `used_` as
            // "hero".
            if (entry.path().extension() != ".json" || used_.count(name)) continue;
            ForEachEvent(name, [&](const std::string& at, const AnimationEvent& event) {
                for (const TypeInfo* type : TypeRegistry::Get().All())
                    if (type->FindMethod(event.method)) return;
                // No object plays this controller, so the object is left empty and the place
                // inside the controller stands in the field.
                errors_.push_back(LoadError{entry.path().string(), "", at,
                                            "the event at " + SecondsText(event.time) + " calls '" + event.method +
                                                "', which no registered type has as a method callable by name"});
            });
        }
    }

private:
    /// Calls `f` with each event of the controller and the field of its list; a broken
    /// controller was reported with the assets and has none.
    template <typename F>
    void ForEachEvent(const std::string& name, F&& f) {
        // Each controller is loaded once per check and its result kept, including a null one, so a
        // broken controller shared by many objects is not read again for each of them.
        auto [it, added] = controllers_.try_emplace(name);
        if (added) {
            std::vector<LoadError> reportedElsewhere;
            it->second = AnimatorController::Load(content_, name, reportedElsewhere);
        }
        if (!it->second) return;
        const auto& layers = it->second->layers();
        for (std::size_t l = 0; l < layers.size(); ++l)
            for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
                const AnimatorState& state = layers[l].states[s];
                // Gives the place in the file with indexes from 0, such as
                // "layers[0].states[2].events".
                const std::string at = "layers[" + std::to_string(l) + "].states[" + std::to_string(s) + "].events";
                for (const AnimationEvent& event : state.events)
                    f(at, event);
            }
    }

    const Content& content_;
    std::vector<LoadError>& errors_;
    // Loaded controllers by name; a null pointer marks one that could not be loaded.
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    // Names of the controllers met on checked animators, whether or not they loaded.
    std::set<std::string> used_;
};

/// The content rules that apply to each component type, worked out once per type: a whole
/// check meets every component of the content, most of them with no rule.
class ContentRuleIndex {
public:
    // Matches rules of the type itself and of its bases, in the order the rules were added. A type
    // with no rule keeps an empty list, so it is not matched again. The returned reference stays
    // good while other types are added, because map entries do not move.
    const std::vector<const NamedRule*>& For(const TypeInfo& type) {
        auto [it, added] = byType_.try_emplace(&type);
        if (added)
            for (const NamedRule& r : ContentRules())
                if (type.IsA(*r.type)) it->second.push_back(&r);
        return it->second;
    }

private:
    std::map<const TypeInfo*, std::vector<const NamedRule*>> byType_;
};

/// The content rules' findings on the object's components (`components`).
void RunContentRules(const GameObject& go, const std::vector<Component*>& components, const std::string& file,
                     std::vector<LoadError>& errors, ContentRuleIndex& index) {
    for (const Component* c : components)
        for (const NamedRule* r : index.For(c->GetType())) {
            // A fresh list per rule. The rule gives field and message alone, and the file and
            // object path are filled in here, so `PathOf` is worked out only when there is a
            // finding.
            std::vector<RuleFinding> findings;
            r->rule(*c, findings);
            for (RuleFinding& f : findings)
                errors.push_back(LoadError{file, PathOf(go), std::move(f.field), std::move(f.message)});
        }
}

/// What the scene rules see of an object; staged objects never woke, so activity is read from
/// the authored flags up the chain.
SceneObjectTypes SceneViewOf(const GameObject& go, const std::vector<Component*>& components) {
    // The view holds text and type pointers but no component pointers, because `RunSceneRules`
    // reads it after the built objects have been dropped.
    SceneObjectTypes view;
    view.path = PathOf(go);
    // Starts at the object itself, so its own flag counts as well. A single inactive parent
    // anywhere above makes the object inactive.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) view.active = false;
    for (const Component* c : components) view.components.push_back(&c->GetType());
    return view;
}

// A scene rule can speak about several objects, so its findings bring their own object path and
// only the file is added here.
void RunSceneRules(const std::vector<SceneObjectTypes>& objects, const std::string& file,
                   std::vector<LoadError>& errors) {
    for (const NamedSceneRule& r : SceneRules()) {
        std::vector<SceneRuleFinding> findings;
        r.rule(objects, findings);
        for (SceneRuleFinding& f : findings)
            errors.push_back(LoadError{file, std::move(f.object), std::move(f.field), std::move(f.message)});
    }
}

}  // namespace

// A rule of the same name is replaced where it stands, so the order in which rules run does not
// change. Setup code may therefore run twice without doubling the findings.
void AddSceneRule(const std::string& name, SceneRule rule) {
    auto& rules = SceneRules();
    for (NamedSceneRule& r : rules)
        if (r.name == name) {
            r.rule = std::move(rule);
            return;
        }
    rules.push_back(NamedSceneRule{name, std::move(rule)});
}

// Works as `AddSceneRule` does: the list is searched by name, and a match keeps its place.
void AddSceneLayoutRule(const std::string& name, SceneLayoutRule rule) {
    auto& rules = LayoutRules();
    for (NamedLayoutRule& r : rules)
        if (r.name == name) {
            r.rule = std::move(rule);
            return;
        }
    rules.push_back(NamedLayoutRule{name, std::move(rule)});
}

// `inspect` runs before this returns, and the objects are dropped right after it, so their
// pointers must not be kept. A template with bad fields is still shown, with as much as could be
// built, and the result is still true.
bool InspectTemplate(World& world, std::string_view path,
                     const std::function<void(const std::vector<const GameObject*>&, const std::string&)>& inspect) {
    const Content& content = world.content();
    if (content.MissingTemplate(path)) return false;
    std::vector<LoadError> reportedElsewhere;
    const Template* t = content.LoadTemplate(path, &reportedElsewhere);
    if (!t) return false;
    // The empty argument is the per-object callback; only the whole list is wanted here.
    world.ValidateObject(t->object, t->file, reportedElsewhere, {},
                         [&](const std::vector<const GameObject*>& objects) { inspect(objects, t->file); });
    return true;
}

bool InspectScene(World& world, std::string_view name,
                  const std::function<void(const std::vector<const GameObject*>&, const std::string&)>& inspect) {
    const Content& content = world.content();
    if (!content.HasScene(name)) return false;
    std::vector<LoadError> reportedElsewhere;
    std::string file;
    const auto data = content.SceneData(name, reportedElsewhere, &file);
    // A scene without an "objects" list counts as unreadable, so `inspect` is not called for it.
    if (!data || !data->contains("objects")) return false;
    world.ValidateObjects((*data)["objects"], file, reportedElsewhere, {},
                          [&](const std::vector<const GameObject*>& objects) { inspect(objects, file); });
    return true;
}

// The whole entry is replaced, type included, so adding a name again may move the rule to another
// component type.
void AddContentRule(const std::string& name, const TypeInfo& type, ContentRule rule) {
    auto& rules = ContentRules();
    for (NamedRule& r : rules)
        if (r.name == name) {
            r = NamedRule{name, &type, std::move(rule)};
            return;
        }
    rules.push_back(NamedRule{name, &type, std::move(rule)});
}

// Looks at the template's JSON and builds nothing, so it is cheap enough to call for each
// reference. `problem` is written only when the answer is false.
bool TemplateRootHas(const Content& content, std::string_view path, const TypeInfo& type, std::string& problem) {
    if (auto why = content.MissingTemplate(path)) {
        problem = *why;
        return false;
    }
    std::vector<LoadError> errors;
    const Template* t = content.LoadTemplate(path, &errors);
    if (!t) {
        // The first load error is normally the telling one; the general text covers a load that
        // failed without reporting any.
        problem = errors.empty() ? "the template '" + std::string(path) + "' cannot be read" : errors.front().ToString();
        return false;
    }
    // Entries without a text "type", and names that are not registered, are passed over here,
    // since building the template reports them. `IsA` lets a derived component satisfy the
    // requirement.
    if (auto list = t->object.find("components"); list != t->object.end() && list->is_array())
        for (const Json& c : *list)
            if (auto name = c.find("type"); name != c.end() && name->is_string())
                if (const TypeInfo* found = TypeRegistry::Get().Find(name->get<std::string>()); found && found->IsA(type))
                    return true;
    problem = "the template '" + t->path + "' has no " + type.name + " on its root, which the code that copies it needs";
    return false;
}

// The rule's name is made from its three parts, so asking for the same requirement twice leaves
// one rule. `required` is captured by reference and must stay alive as long as the rule does.
void RequireTemplateComponent(const TypeInfo& owner, const std::string& field, const TypeInfo& required) {
    AddContentRule(owner.name + "." + field + " holds a " + required.name, owner,
                   [field, &required](const Component& c, std::vector<RuleFinding>& findings) {
                       // The component may be of a type derived from the one that declares the
                       // field, so the declaring type is looked up first; it supplies both the
                       // field and the matching `toSelf`.
                       const TypeInfo* declaring = c.GetType().FieldOwner(field);
                       if (!declaring) return;
                       // Writing the field out as JSON lets one check serve a single reference and
                       // a list alike.
                       const Json value = declaring->FindField(field)->write(declaring->toSelf(const_cast<Component*>(&c)));
                       auto check = [&](const Json& path, const std::string& at) {
                           std::string problem;
                           // An empty reference means nothing is set and is no finding here.
                           if (path.is_string() && !path.get<std::string>().empty() &&
                               !TemplateRootHas(c.world().content(), path.get<std::string>(), required, problem))
                               findings.push_back({c.GetType().name + "." + at, problem});
                       };
                       // A single value is reported as "Type.field", a list entry as
                       // "Type.field[1]" for the second one.
                       if (!value.is_array()) return check(value, field);
                       for (std::size_t i = 0; i < value.size(); ++i)
                           check(value[i], field + "[" + std::to_string(i) + "]");
                   });
}

void CheckCodeTagsDeclared(const Project& project, const std::vector<std::string>& codeTags,
                           std::vector<LoadError>& errors) {
    for (const std::string& tag : codeTags)
        if (project.TagIndex(tag) < 0)
            errors.push_back(LoadError{"project.json", "", "tags",
                                       "the code looks for objects tagged \"" + tag +
                                           "\", a tag the project does not declare"});
}

// The scratch world makes itself the current one when built and gives the place back when
// destroyed, so code that asks for the current world during the check gets the scratch one.
ValidationReport ValidateContent(const std::shared_ptr<Content>& content, bool keepParsedAside) {
    ValidationReport report;
    // A world of its own, so nothing of a running game is touched.
    World scratch(content);
    // The templates the check reads for itself go with it: a run reads only those it places.
    const std::vector<std::string> parsedBefore = content->ParsedTemplatePaths();
    content->CheckAssets(report.errors);
    // Writes into `report.errors` by reference, so the report has to stay in place until the check
    // is done.
    AnimationEventCheck events(*content, report.errors);
    ContentRuleIndex rules;
    std::vector<Component*> components;  // the object's being checked, one list for them all
    // Lists the object's components once for the animation events and the content rules.
    const auto checkObject = [&](const GameObject& go, const std::string& file) {
        // `AppendComponents` adds to the list, so the previous object's components must go first.
        components.clear();
        go.AppendComponents(components);
        events.CheckObject(go, components, file);
        RunContentRules(go, components, file, report.errors, rules);
    };
    for (const std::string& scene : content->SceneNames()) {
        // Counted before reading, so a scene that cannot be read is still among the files.
        ++report.files;
        std::string file;
        auto data = content->SceneData(scene, report.errors, &file);
        if (!data) continue;
        for (const auto& [key, value] : data->items()) {
            std::string problem;
            int agents = 0;
            // A navigation block that reads well falls through to the second test, which therefore
            // has to name "navigation" again. The agent count is not used; the call is made for
            // its verdict.
            if (key == "navigation" && !NavMeshSystem::ReadSceneCrowd(*data, agents, problem))
                report.errors.push_back(LoadError{file, "", key, problem});
            else if (key != "objects" && key != "navigation")
                report.errors.push_back(LoadError{file, "", key, "unknown scene setting"});
        }
        std::vector<SceneObjectTypes> objects;
        scratch.ValidateObjects(
            (*data)["objects"], file, report.errors,
            [&](const GameObject& go) {
                // This refills `components` for the object, and `SceneViewOf` on the next line
                // uses that same list, so the two calls cannot change places.
                checkObject(go, file);
                objects.push_back(SceneViewOf(go, components));
            },
            [&](const std::vector<const GameObject*>& built) {
                // Runs while the scene's objects are still standing, which layout rules need in
                // order to read positions.
                for (const NamedLayoutRule& r : LayoutRules()) r.rule(scratch, scene, built, file, report.errors);
            });
        // By now the scene's objects are gone; `objects` holds what was copied from them.
        RunSceneRules(objects, file, report.errors);
    }
    for (const std::string& path : content->TemplatePaths()) {
        ++report.files;
        const Template* t = content->LoadTemplate(path, &report.errors);
        if (t)
            scratch.ValidateObject(t->object, t->file, report.errors,
                                   [&](const GameObject& go) { checkObject(go, t->file); });
    }
    // Has to follow both loops above, since they fill the set of used controllers.
    events.CheckUnusedControllers();
    std::vector<std::string> parsedHere;
    // `binary_search` needs the earlier list in ascending order. Templates that were parsed before
    // the check are left as they were, whichever branch follows.
    for (const std::string& path : content->ParsedTemplatePaths())
        if (!std::binary_search(parsedBefore.begin(), parsedBefore.end(), path)) parsedHere.push_back(path);
    if (keepParsedAside) content->SetParsedTemplatesAside(parsedHere);
    else
        for (const std::string& path : parsedHere) content->UnloadParsedTemplate(path);
    // A template's own problems come again from every scene or template that places it; each is
    // told once.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;
    // `insert` tells false for a key it already holds, so the repeat is erased. All four texts
    // must match: the same message on two objects remains two errors.
    std::erase_if(report.errors, [&](const LoadError& e) {
        return !seen.insert({e.file, e.object, e.field, e.message}).second;
    });
    return report;
}

}  // namespace platform
