/*
 * Runs the calls that data binds to an event, and converts them from and to JSON. Reading resolves
 * the target first, then the method name and the argument, and checks last that the target can
 * take such a call. Invoking finds the method by name again and picks what to pass: the bound
 * argument when there is one, else the event's own value. The list of calls sits behind a shared
 * pointer and is replaced as a whole, which lets an invocation go on with the list it started
 * with.
 */
#include "platform/ui/Event.h"

#include "platform/core/Codecs.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// MethodArg's alternatives are declared in ArgKind's order.
ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }

// Widening goes one way: an int given to a float method passes, a float given to an int method
// does not.
bool Accepts(ArgKind expected, ArgKind given) {
    return given == expected || (expected == ArgKind::Float && given == ArgKind::Int);
}

// Indexed by the kind's number, so the texts must stay in ArgKind's order and a new kind needs its
// own text here.
const char* KindName(ArgKind kind) {
    static const char* names[] = {"no argument", "an int", "a float", "a text", "a bool", "an object"};
    return names[static_cast<int>(kind)];
}

/// The methods of that name a call on `target` would reach, or empty when there are none.
std::vector<const MethodInfo*> Receivers(Object& target, const std::string& method) {
    // A component yields at most one entry, a game object one for each component with such a
    // method, and any other object none.
    std::vector<const MethodInfo*> out;
    if (auto* c = dynamic_cast<Component*>(&target)) {
        if (const MethodInfo* m = c->GetType().FindMethod(method)) out.push_back(m);
    } else if (auto* go = dynamic_cast<GameObject*>(&target)) {
        for (Component* comp : go->components())
            if (const MethodInfo* m = comp->GetType().FindMethod(method)) out.push_back(m);
    }
    return out;
}

}  // namespace

const std::vector<PersistentCall>& PersistentCalls::persistentCalls() const {
    // A reference is returned, so an event without calls needs a list that outlives this call.
    static const std::vector<PersistentCall> none;
    return calls_ ? *calls_ : none;
}

void PersistentCalls::SetPersistentCalls(std::vector<PersistentCall> calls) {
    // An empty list is stored as null, which InvokePersistent takes as nothing to do.
    if (calls.empty()) calls_.reset();
    else calls_ = std::make_shared<const std::vector<PersistentCall>>(std::move(calls));
}

void PersistentCalls::InvokePersistent(const MethodArg& eventValue) const {
    if (!calls_) return;
    // Holding a second owner keeps the list alive while it is walked, even if a called method sets
    // new calls on this event.
    const auto snapshot = calls_;
    for (const PersistentCall& call : *snapshot) {
        Object* target = call.target.get();
        if (!target) continue;
        MethodArg arg = call.argument;
        // The stored argument is only a null pointer marking the kind; the object itself is
        // fetched from its reference at each invocation.
        if (call.hasArgument && KindOf(call.argument) == ArgKind::Object) arg = call.objectArgument.get();
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (!call.hasArgument) arg = eventValue;
            // SetActive is run here and not sent to the components. With no bound argument it
            // needs an event that carries a bool; an event without a value ends in the error
            // below.
            if (call.method == "SetActive") {
                if (auto* b = std::get_if<bool>(&arg)) go->SetActive(*b);
                else Log::Error("SetActive bound on " + go->name() + " needs a bool argument");
            } else {
                // The event's value is sent on without a check of its kind, unlike the call on a
                // single component further down.
                go->SendMessage(call.method, arg);
            }
            continue;
        }
        auto* component = dynamic_cast<Component*>(target);
        if (!component) continue;
        const MethodInfo* m = component->GetType().FindMethod(call.method);
        if (!m) {
            Log::Error("Bound method " + component->GetType().name + "." + call.method + " couldn't be called.");
            continue;
        }
        // The event's own value goes only to a method that takes a value of its kind.
        if (!call.hasArgument) arg = Accepts(m->arg, KindOf(eventValue)) ? eventValue : MethodArg{};
        m->call(component, arg);
    }
}

bool Codec<PersistentCall>::Read(const Json& j, PersistentCall& v, ReadContext& c) {
    if (!j.is_object()) return c.Fail("a bound call is {\"target\": {\"ref\": id}, \"method\": name}"), false;
    // Unknown keys are refused, so a misspelt "argument" is reported and not taken for a call
    // without one.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "method" && key != "argument") {
            ReadContext::FieldScope scope(c, key);
            return c.Fail("unknown field"), false;
        }
    PersistentCall call;
    {
        ReadContext::FieldScope scope(c, "target");
        // The contains test must come first: indexing a const Json by a key it lacks is undefined.
        if (!j.contains("target") || j["target"].is_null()) return c.Fail("a bound call needs a target"), false;
        if (!Codec<Ref<Object>>::Read(j["target"], call.target, c)) return false;
        // A target that resolved to null fails here too, since both casts then give null. The
        // dereference in the receiver check below relies on that.
        if (!dynamic_cast<GameObject*>(call.target.get()) && !dynamic_cast<Component*>(call.target.get()))
            return c.Fail("the target is neither an object nor a component"), false;
    }
    {
        ReadContext::FieldScope scope(c, "method");
        if (!j.contains("method") || !j["method"].is_string()) return c.Fail("expected a method name"), false;
        call.method = j["method"].get<std::string>();
    }

    // An explicit null counts as no argument, so the event's own value is passed when the call
    // runs.
    if (auto a = j.find("argument"); a != j.end() && !a->is_null()) {
        call.hasArgument = true;
        // The order of these tests matters: is_number is also true of whole numbers, so 5 has to
        // be caught as an int first, while 5.0 goes on to the float branch.
        if (a->is_boolean()) {
            call.argument = a->get<bool>();
        } else if (a->is_number_integer()) {
            ReadContext::FieldScope argScope(c, "argument");
            int whole = 0;
            if (!Codec<int>::Read(*a, whole, c)) return false;
            call.argument = whole;
        } else if (a->is_number()) {
            ReadContext::FieldScope argScope(c, "argument");
            float number = 0;
            if (!Codec<float>::Read(*a, number, c)) return false;
            call.argument = number;
        } else if (a->is_string()) {
            call.argument = a->get<std::string>();
        } else {
            ReadContext::FieldScope argScope(c, "argument");
            if (!Codec<Ref<Object>>::Read(*a, call.objectArgument, c)) return false;
            // The null pointer makes KindOf report an object for the checks below; the reference
            // stays in objectArgument.
            call.argument = static_cast<Object*>(nullptr);
        }
    }

    const ArgKind given = KindOf(call.argument);
    ReadContext::FieldScope scope(c, "method");
    // SetActive on a game object is no component method, so a lookup among the receivers could
    // wrongly refuse it.
    if (dynamic_cast<GameObject*>(call.target.get()) && call.method == "SetActive") {
        if (call.hasArgument && given != ArgKind::Bool) return c.Fail("SetActive takes a bool"), false;
    } else {
        const auto receivers = Receivers(*call.target, call.method);
        if (receivers.empty())
            return c.Fail("no method '" + call.method + "' callable by name on " +
                          detail::DescribeObject(call.target.get())),
                   false;
        // A call on a game object can reach several components, so each receiver must accept the
        // argument: with one taking an int and another a text, an int is refused. Without a bound
        // argument there is no kind to check yet.
        if (call.hasArgument)
            for (const MethodInfo* m : receivers)
                if (!Accepts(m->arg, given))
                    return c.Fail("'" + call.method + "' takes " + KindName(m->arg) + ", not " + KindName(given)),
                           false;
    }
    // Assigned only after the checks have passed, so a failed read leaves the caller's value as it
    // was.
    v = std::move(call);
    return true;
}

Json Codec<PersistentCall>::Write(const PersistentCall& v) {
    Json out = {{"target", Codec<Ref<Object>>::Write(v.target)}, {"method", v.method}};
    if (!v.hasArgument) return out;
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // The variant holds just the null marker for an object, so the reference is written in
            // its place.
            if constexpr (std::is_same_v<A, Object*>) out["argument"] = Codec<Ref<Object>>::Write(v.objectArgument);
            else if constexpr (!std::is_same_v<A, std::monostate>) out["argument"] = a;
        },
        v.argument);
    return out;
}

bool Codec<PersistentCalls>::Read(const Json& j, PersistentCalls& v, ReadContext& c) {
    std::vector<PersistentCall> calls;
    if (!Codec<std::vector<PersistentCall>>::Read(j, calls, c)) return false;
    // Reached only when the whole list was read; one bad call leaves the event's earlier calls in
    // place.
    v.SetPersistentCalls(std::move(calls));
    return true;
}

Json Codec<PersistentCalls>::Write(const PersistentCalls& v) {
    return Codec<std::vector<PersistentCall>>::Write(v.persistentCalls());
}

}  // namespace platform
