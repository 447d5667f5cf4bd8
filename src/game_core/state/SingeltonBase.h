#pragma once

#include "platform/ComponentBase.h"
#include "platform/core/World.h"

/// Base of components of which one instance serves everyone. `Instance()` finds the one in the
/// scene or, when there is none, makes one on a new hidden object.
template <typename T>
class SingeltonBase : public Behaviour {
public:
    static T* Instance() {
        if (!_instance) {
            _instance = platform::World::Current().FindObjectOfType<T>();
            if (!_instance) _instance = platform::World::Current().CreateGameObject("")->template AddComponent<T>();
        }
        return _instance.get();
    }

    /// Creation hook: the first instance created becomes the one.
    void Awake() override {
        if (!_instance) _instance = static_cast<T*>(this);
    }

protected:
    inline static Ref<T> _instance;
};
