/*
 * Implements the scene object: its owned components, its tag and layer, and the two flags behind
 * activity. activeSelf_ is the object's own wish, while activeInHierarchy() also depends on the
 * ancestors. The methods here work out when that combined state flips and hand the change to the
 * World, which runs the activation or deactivation. Components enter through Attach, apart from
 * the Transform, which the constructor builds so that it is first in the list.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// The Transform is stored directly rather than through Attach, so it takes no number from the
// world's nextOrder_ here.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::unique_ptr<Component>(new Transform());
    t->gameObject_ = this;
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

const std::string& GameObject::tag() const {
    static const std::string untagged = "Untagged";
    const auto& tags = world_->content().project().tags;
    // A stored index can lie outside the project's tag list, for instance 0 when the list is
    // empty; the static fallback keeps the returned reference valid.
    return tagIndex_ >= 0 && static_cast<std::size_t>(tagIndex_) < tags.size() ? tags[tagIndex_] : untagged;
}

bool GameObject::SetTag(std::string_view tag) {
    const int index = world_->content().project().TagIndex(tag);
    if (index < 0) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return false;
    }
    tagIndex_ = index;
    return true;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer is 0..31, not " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

// Only the root's flag counts: a flag set on a child under an unflagged root has no effect.
bool GameObject::keptAcrossLoads() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().keepAcrossLoads_;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the wish is recorded, since the combined state stays false
    // either way.
    if (!parentActive) return;
    if (active) world_->ObjectActivated(*this);
    else world_->ObjectDeactivated(*this);
}

// Takes the combined state from before the move, because the new parent is already in place when
// this compares.
void GameObject::HierarchyChanged(bool wasActive) {
    if (destroyed_) return;
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    const bool now = activeSelf_ && parentActive;
    if (now == wasActive) return;
    if (now) world_->ObjectActivated(*this);
    else world_->ObjectDeactivated(*this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    AppendComponents(out);
    return out;
}

void GameObject::AppendComponents(std::vector<Component*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // The owner and order number are set before IndexAdd, so the index receives a complete
    // component.
    component->order_ = world_->nextOrder_++;
    components_.push_back(std::move(component));
    Component* c = components_.back().get();
    if (indexed_) world_->IndexAdd(*c);
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    if (!type.create) {
        Log::Error("Cannot add a component of abstract type " + type.name);
        return nullptr;
    }
    if (&type == &Transform::StaticType()) {
        Log::Error("An object has exactly one Transform");
        return nullptr;
    }
    Component* c = Attach(type.create());
    world_->WakeNewComponent(*c);
    return c;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool received = false;
    // Receivers may add components; walk the ones present now.
    std::vector<Component*> targets = components();
    for (Component* c : targets) {
        // An earlier receiver may have destroyed this one during the same walk.
        if (c->destroyed_) continue;
        if (const MethodInfo* m = c->GetType().FindMethod(method)) {
            m->call(c, arg);
            received = true;
        }
    }
    if (!received) Log::Error("SendMessage " + std::string(method) + " has no receiver on " + name_);
    return received;
}

}  // namespace platform
