/*
 * Runs the type registry and the field lists behind loading, copying and dumping components. A
 * type lists only the fields it declares itself, so lookups climb the base chain, and toSelf turns
 * a component into the address that the declaring type's accessors expect. While a file is read, a
 * ReadContext carries the current field path, and failures are collected as errors instead of
 * being thrown by this code. Object paths are resolved against the roots added to that context,
 * one level of children at a time.
 */
#include "platform/core/Reflection.h"

#include <cmath>
#include <limits>

#include "platform/core/Codecs.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"

namespace platform {

std::string LoadError::ToString() const {
    std::string out = file;
    if (!object.empty()) out += ": object '" + object + "'";
    if (!field.empty()) out += ": field '" + field + "'";
    out += ": " + message;
    return out;
}

bool JsonToFloat(const Json& j, float& out, std::string* problem) {
    if (!j.is_number()) {
        if (problem) *problem = "expected a number";
        return false;
    }
    const double d = j.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but would not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        if (problem) *problem = j.dump() + " is beyond the range of a float (about 3.4e38)";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// The error is recorded once, under this context's own file, object and field, while every
// enclosing context is counted as failed too.
void ReadContext::Fail(std::string message) {
    for (ReadContext* c = this; c; c = c->parent_) ++c->failures_;
    errors_->push_back(LoadError{file_, object_, field_, std::move(message)});
}

// Remembers the path length before appending, so the destructor can cut it back. Scopes must
// therefore end in reverse order of opening. Opening "list", then index "3", then "name" builds
// "list[3].name".
ReadContext::FieldScope::FieldScope(ReadContext& c, std::string_view part, bool index)
    : ctx(c), previousSize(c.field_.size()) {
    if (index) {
        c.field_ += '[';
        c.field_ += part;
        c.field_ += ']';
    } else {
        if (!c.field_.empty()) c.field_ += '.';
        c.field_ += part;
    }
}

ReadContext::FieldScope::~FieldScope() { ctx.field_.resize(previousSize); }

Object* ReadContext::Resolve(long long id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

GameObject* ReadContext::ResolvePath(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    const auto text = [&] { return std::string(path); };
    // Roots may share a name, so all matches are kept and ambiguity is judged only after the walk.
    // With two roots "HUD" of which one has a child "Items", "HUD/Items" still resolves, while
    // "HUD" alone is ambiguous.
    std::vector<GameObject*> at;
    for (const auto& [name, root] : roots_)
        if (name == first) at.push_back(root);
    if (at.empty()) {
        Fail("no object at path '" + text() + "': the file has no root object '" + std::string(first) + "'");
        return nullptr;
    }
    std::string problem;
    // A path without a slash is the root's name alone and needs no walk. "HUD/" does enter
    // WalkPath, with an empty rest, and is rejected there.
    if (first.size() < path.size() &&
        !detail::WalkPath(at, path.substr(first.size() + 1), std::string(first), problem)) {
        Fail("no object at path '" + text() + "': " + problem);
        return nullptr;
    }
    if (at.size() > 1) {
        Fail("ambiguous path '" + text() + "': " + std::to_string(at.size()) + " objects have it");
        return nullptr;
    }
    return at.front();
}

// The search starts at the most derived type, so a field there hides one of the same name in a
// base.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const TypeInfo* TypeInfo::FieldOwner(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return t;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

// Types are compared by address, not by name. A type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// These three expect the address of the type that declares the field, as toSelf returns it, not a
// plain Component pointer.
bool FieldInfo::read(const Json& j, void* self, ReadContext& c) const { return readValue(j, address(self), c); }
Json FieldInfo::write(const void* self) const { return writeValue(address(const_cast<void*>(self))); }
void FieldInfo::copy(const void* from, void* to) const { copyValue(address(const_cast<void*>(from)), address(to)); }

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // Looked up for every component read: the key's buffer is kept rather than made each time.
    thread_local std::string key;
    key.assign(name);
    auto it = byName_.find(key);
    return it == byName_.end() ? nullptr : it->second;
}

// The registry keeps the pointer, so the info must outlive it. On a name clash the first type
// stays, and the later one is reachable neither through Find nor through All.
void TypeRegistry::Add(TypeInfo* info) {
    // Numbered before the name check: a clashing type still gets a list of its own.
    static int nextId = 0;
    info->id = nextId++;
    if (byName_.count(info->name)) {
        Log::Error("Component type registered twice: " + info->name);
        return;
    }
    byName_[info->name] = info;
    ordered_.push_back(info);
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return {ordered_.begin(), ordered_.end()}; }


void CopyFields(const Component& from, Component& to) {
    const TypeInfo& type = from.GetType();
    if (&type != &to.GetType()) {
        Log::Error("CopyFields between different types: " + type.name + " and " + to.GetType().name);
        return;
    }
    // The address is worked out again for each level, because a base part need not start where the
    // derived object does.
    for (const TypeInfo* t = &type; t; t = t->base) {
        const void* src = t->toSelf(const_cast<Component*>(&from));
        void* dst = t->toSelf(&to);
        for (const FieldInfo& f : t->fields) f.copy(src, dst);
    }
}

// The chain is reversed to write bases first. When a derived type reuses a field name, its value
// overwrites the base's, which agrees with the field ReadField would pick.
Json WriteFields(const Component& component) {
    Json out = Json::object();
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &component.GetType(); t; t = t->base) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const void* self = (*it)->toSelf(const_cast<Component*>(&component));
        for (const FieldInfo& f : (*it)->fields) out[f.name] = f.write(self);
    }
    return out;
}

bool ReadField(Component& component, std::string_view field, const Json& value, ReadContext& ctx) {
    const TypeInfo& type = component.GetType();
    // One walk up the bases finds the field and the type that declares it.
    const TypeInfo* owner = nullptr;
    const FieldInfo* info = nullptr;
    // The break leaves only the inner loop; the test of info ends the climb. The owner is saved
    // because t has already moved on to the base by then.
    for (const TypeInfo* t = &type; t && !info; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) {
                owner = t;
                info = &f;
                break;
            }
    // Opened before the lookup result is checked, so that the unknown-field error also carries the
    // field's name.
    ReadContext::FieldScope scope(ctx, field);
    if (!info) {
        ctx.Fail("unknown field of " + type.name);
        return false;
    }
    return info->read(value, owner->toSelf(&component), ctx);
}

namespace detail {

// Cuts at the last "src/", so "/work/src/game/src/player/A.cpp" becomes "src/player/A.cpp". A path
// without it is kept whole.
std::string SourcePath(const char* file) {
    const std::string_view path = file;
    const auto at = path.rfind("src/");
    return std::string(at == std::string_view::npos ? path : path.substr(at));
}

// Turns "game :: Door" into "game.Door": spaces are dropped, and the extra step skips the second
// colon. Reading p[1] is fine at the last character, where it is the terminator.
std::string RegistryName(const char* spelled) {
    std::string out;
    for (const char* p = spelled; *p; ++p) {
        if (p[0] == ':' && p[1] == ':') {
            out += '.';
            ++p;
        } else if (*p != ' ') {
            out += *p;
        }
    }
    return out;
}

// A null pointer fails both casts and gives plain "object".
std::string DescribeObject(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return "object " + go->name();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->GetType().name + " on " + c->gameObject().name();
    return "object";
}

// Moves a whole set of candidates down one level per name, so same-named siblings are all
// followed. On success `at` holds every object with that path; on failure it holds the last level
// reached.
bool WalkPath(std::vector<GameObject*>& at, std::string_view path, std::string reached, std::string& problem) {
    // Every reference in a file walks here: the way walked is spelt out only for an error.
    const std::string_view whole = path;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Catches an empty path, a doubled slash and a trailing one, which leaves an empty rest
        // after its last name.
        if (name.empty()) {
            problem = "a path is object names between single '/'";
            return false;
        }
        std::vector<GameObject*> next;
        for (GameObject* o : at)
            for (Transform* child : o->transform().children())
                if (child->gameObject().name() == name) next.push_back(&child->gameObject());
        if (next.empty()) {
            // The walked part is what has been removed from the front. If "A/B/C" fails at B,
            // "B/C" remains, "A/" was walked, and "Root" becomes "Root/A" once the slash is
            // trimmed.
            if (const std::string_view walked = whole.substr(0, whole.size() - path.size()); !walked.empty()) {
                reached += "/";
                reached += walked.substr(0, walked.size() - 1);
            }
            problem = "'" + reached + "' has no child '" + std::string(name) + "'";
            return false;
        }
        at = std::move(next);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// Only a Behaviour can run the routine; for any other owner, or null, it is not started.
void StartRoutineOn(Object* owner, Routine&& routine) {
    if (auto* b = dynamic_cast<Behaviour*>(owner)) b->StartCoroutine(std::move(routine));
}

void ReportArgMismatch(const std::string& method, ArgKind expected) {
    // Indexed by ArgKind, so the order must match the enumerators.
    static const char* names[] = {"no", "an int", "a float", "a string", "a bool", "an object"};
    Log::Error("Call of " + method + " by name needs " + names[static_cast<int>(expected)] + " argument");
}

}  // namespace detail

bool Codec<TemplateRef>::Read(const Json& j, TemplateRef& v, ReadContext& c) {
    if (j.is_null()) {
        v.path.clear();
        return true;
    }
    if (!j.is_string()) return c.Fail("expected a template path"), false;
    const std::string path = Content::NormalisePath(j.get<std::string>());
    // Existence is checked only when the file belongs to a content. An empty path passes and means
    // no template. On failure v keeps its old value.
    if (c.content && !path.empty())
        if (auto why = c.content->MissingTemplate(j.get<std::string>())) return c.Fail(*why), false;
    v.path = path;
    return true;
}

bool Codec<LayerMaskValue>::Read(const Json& j, LayerMaskValue& v, ReadContext& c) {
    if (j.is_number_integer()) {
        const long long mask = j.get<long long>();
        // The unsigned test comes first because a huge value would wrap when read as long long:
        // 18446744073709551615 would turn into -1 and pass. Both -1 and 4294967295 are accepted
        // and set all 32 bits.
        if ((j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<unsigned>::max()) ||
            mask < std::numeric_limits<int>::min() || mask > std::numeric_limits<unsigned>::max())
            return c.Fail("a layer mask is a 32-bit number"), false;
        v.value = static_cast<int>(static_cast<unsigned>(mask));
        return true;
    }
    if (!j.is_array()) return c.Fail("expected a list of layer names"), false;
    // Layers 3 and 5 give 8 | 32 = 40, a repeated name changes nothing, and an empty list gives 0.
    // Without a content no name can be looked up, so each one fails as unknown.
    int mask = 0;
    for (const auto& name : j) {
        if (!name.is_string()) return c.Fail("expected a layer name"), false;
        const int layer = c.content ? c.content->project().LayerIndex(name.get<std::string>()) : -1;
        if (layer < 0) return c.Fail("unknown layer '" + name.get<std::string>() + "'"), false;
        mask |= 1 << layer;
    }
    // Stored only after every name has resolved, so a bad list leaves the old mask in place.
    v.value = mask;
    return true;
}

}  // namespace platform
