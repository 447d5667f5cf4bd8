#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"

namespace platform {

struct WorldSettings {
    float frameDelta = 1.0f / 60.0f;  // the runner's fixed frame step
    float fixedDelta = 1.0f / 60.0f;  // the physics step
    float asyncLoadSeconds = 0.25f;   // how long an asynchronous scene load takes, in unscaled time
    std::uint32_t seed = 1;
};

/// An engine service stepped by the frame loop (physics, tweens, animators, navigation...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Each physics step, after the components' FixedUpdate.
    virtual void FixedStep(float dt) { (void)dt; }
    /// After routines resume, before LateUpdate: tweens, animators, agents.
    virtual void Animate(float dt, float unscaledDt) {
        (void)dt;
        (void)unscaledDt;
    }
    /// After a scene's objects are created and woken.
    virtual void OnSceneLoaded(const std::string& scene) { (void)scene; }
    /// Drops the assets the system keeps that nothing else references; returns how many.
    virtual int UnloadUnusedAssets() { return 0; }
    /// Lower runs first within a phase.
    virtual int order() const { return 0; }
};

/// A scene load that took place, as the runner's timeline and tests read it.
struct SceneLoadRecord {
    std::string scene;
    int frame = 0;
    double time = 0;
    bool async = false;
};

/// An asynchronous scene load in progress.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    /// While false the load stops at 0.9 and the old scene keeps running.
    bool allowSceneActivation = true;
    std::function<void()> completed;
    const std::string& scene() const { return scene_; }

private:
    friend class World;
    std::string scene_;
    double elapsed_ = 0;
    float progress_ = 0;
    bool isDone_ = false;
};

/// The running game: its objects, the frame loop, time, scheduling and scene loading.
/// One world is current at a time; the static facades (Time, SceneManager, Random...) use it.
class World {
public:
    explicit World(std::shared_ptr<Content> content = nullptr, WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // --- frame loop ---
    void RunFrame();
    /// Between frames: the starts due now run, as the next frame runs them before anything
    /// reads input. Outside input handed to the scene at once (a press) comes after them.
    void RunStartsBeforeInput();
    /// Runs whole frames until `seconds` of unscaled time have passed.
    void Step(double seconds);
    void StepFrames(int frames);

    // --- time ---
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    int frameCount() const { return frameCount_; }
    /// Grows with every object and component created: what was found about the components
    /// an object has still holds while it has not grown.
    std::uint64_t creations() const { return nextOrder_; }
    float fixedDeltaTime() const { return settings_.fixedDelta; }
    bool inFixedStep() const { return inFixedStep_; }
    const WorldSettings& settings() const { return settings_; }
    WorldSettings& settings() { return settings_; }

    // --- objects ---
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Destroys now: handles read null, routines and delayed calls stop, OnDisable and OnDestroy run.
    /// The memory goes at the end of the frame.
    void Destroy(Object* object);
    void Destroy(Object* object, float delay);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// The first (all, in order) components of type T on live objects, active ones only unless
    /// `includeInactive`, in scene order: by object creation, then by the object's own order.
    /// Registered types answer from the world's index of components by type; other types
    /// (interfaces, classes not registered) are looked for object by object.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The same by registered type, from the index.
    std::vector<Component*> FindComponentsOfType(const TypeInfo& type, bool includeInactive = false) const;
    /// The same by walking every object and asking each component: what the index must agree
    /// with, for tests and benchmarks.
    std::vector<Component*> ScanComponentsOfType(const TypeInfo& type, bool includeInactive = false) const;
    /// The first active object with the tag.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// An active object by name, or by a path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view nameOrPath) const;

    // --- templates ---
    /// Copies the template at `path` ("Levels/Level1_0"); the copy's name gets "(Clone)".
    /// Null, with an error line, when the template is missing or broken.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation);

    // --- scenes ---
    /// Replaces the scene at the start of the next frame. False (and nothing changes) for an unknown scene.
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Loads a scene at once, outside the frame loop: the start of a run or a test.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    /// True from a scene's load request (at once or in the background) until it replaces this one.
    bool SceneChangePending() const { return pendingScene_.has_value(); }
    /// The active scene's own settings: the entries of its file besides "objects" (an empty
    /// object when it has none), read by the systems when the scene has loaded.
    const Json& sceneSettings() const { return sceneSettings_; }
    const std::vector<SceneLoadRecord>& sceneLoads() const { return sceneLoads_; }
    int AddSceneLoadedListener(std::function<void(const SceneLoadRecord&)> listener);

    /// Builds objects from a list of object descriptions into the current scene and wakes them.
    /// Refused as a whole (null, errors filled) when any description is wrong.
    std::vector<GameObject*> BuildObjects(const Json& objects, const std::string& file, std::vector<LoadError>& errors);
    /// Checks a list of object descriptions as BuildObjects would, creating nothing. `inspect`
    /// sees each object as built, never woken, for checks that need the whole object; `whole`
    /// then sees them all at once, while they still stand, for checks across objects.
    void ValidateObjects(const Json& objects, const std::string& file, std::vector<LoadError>& errors,
                         const std::function<void(const GameObject&)>& inspect = {},
                         const std::function<void(const std::vector<const GameObject*>&)>& whole = {});
    /// ValidateObjects for one object description (a template's root) rather than a list.
    void ValidateObject(const Json& object, const std::string& file, std::vector<LoadError>& errors,
                        const std::function<void(const GameObject&)>& inspect = {},
                        const std::function<void(const std::vector<const GameObject*>&)>& whole = {});

    // --- application events ---
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    /// The game asks to close. At the end of the frame (at once between frames) every enabled
    /// component hears OnApplicationQuit and `hasQuit()` turns true; the platform then runs no
    /// more frames of this game (the runner ends its run). Asking again changes nothing.
    void Quit();
    bool hasQuit() const { return hasQuit_; }
    /// The platform runs short of memory: every low-memory listener hears it at once.
    void SendLowMemory();
    int AddLowMemoryListener(std::function<void()> listener);
    void RemoveLowMemoryListener(int id);

    // --- application settings ---
    /// Frames per second asked for; -1 for the platform's own pace (the settings' frame step).
    int targetFrameRate() const { return targetFrameRate_; }
    /// From the next frame on each frame lasts 1 / fps s; 0 or less goes back to the platform's pace.
    void SetTargetFrameRate(int fps);

    // --- assets ---
    /// Frees the assets nothing references any more: the parsed templates (read again when next
    /// copied) and what the systems keep unused. Done at the end of the current frame, or of the
    /// next one when called between frames, so that no copy is half made from a freed template.
    void UnloadUnusedAssets();

    // --- services ---
    Content& content() const { return *content_; }
    const std::shared_ptr<Content>& contentPtr() const { return content_; }
    RandomSource& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args);
    template <typename T>
    T* GetSystem() const;
    /// The world's system of type T, created on first use.
    template <typename T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>(*this);
    }

    // --- used by components ---
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);
    void ObjectActivated(GameObject& root);
    void ObjectDeactivated(GameObject& root);
    void WakeNewComponent(Component& c);

private:
    friend class GameObject;
    struct PendingScene {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    using UpdateList = std::vector<Component*>;

    void ProcessSceneRequests();
    void SwitchScene(const std::string& name, bool async);
    void RunPendingStarts();
    void RunList(UpdateList& list, void (Component::*hook)(), bool& dirty);
    void Compact(UpdateList& list, int Component::*slot, bool& dirty);
    void RegisterUpdates(Component& c);
    void UnregisterUpdates(Component& c);
    void Activate(Component& c);
    void QueueStart(Component& c);
    void FreeDestroyed();
    void Adopt(std::vector<std::unique_ptr<GameObject>>& staged);
    void WakeAll(const std::vector<GameObject*>& roots, bool sortByExecutionOrder);
    /// `objects` is a list of descriptions, or with `oneObject` a single one (a template's root,
    /// built where it is held rather than from a copy).
    std::vector<GameObject*> Build(const Json& objects, ReadContext& ctx, std::vector<std::unique_ptr<GameObject>>& staged,
                                   bool oneObject = false);
    void DestroyComponents(const std::vector<Component*>& components);
    void ForEachEnabled(const std::function<void(Component&)>& hook);
    /// The live components of a type and of every type derived from it, sorted by object
    /// order and then component order: the scene order a scan of the objects meets them in.
    /// Components join when their object is adopted into the world (or when attached to an
    /// adopted object) and leave just before they are freed.
    const std::vector<Component*>& Indexed(const TypeInfo& type) const {
        static const std::vector<Component*> none;
        return type.id >= 0 && static_cast<std::size_t>(type.id) < byType_.size() ? byType_[type.id] : none;
    }
    void IndexAdd(Component& c);
    void IndexObject(GameObject& o);
    void IndexRemoveDestroyed(const std::vector<Component*>& freed);
    static bool Passes(const Component& c, bool includeInactive);
    static bool SceneOrderLess(const Component* a, const Component* b);

    std::shared_ptr<Content> content_;
    WorldSettings settings_;
    World* previousCurrent_ = nullptr;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    int frameCount_ = 0;
    bool inFixedStep_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::vector<Component*>> byType_;  // by TypeInfo::id; see Indexed
    std::uint64_t nextOrder_ = 1;
    int currentSceneId_ = 1;
    std::string activeScene_;
    Json sceneSettings_ = Json::object();
    bool anyDestroyed_ = false;
    std::vector<Component*> componentsToFree_;

    std::vector<Component*> pendingStarts_;
    UpdateList updates_, lateUpdates_, fixedUpdates_;
    bool updatesDirty_ = false, lateDirty_ = false, fixedDirty_ = false;

    std::optional<PendingScene> pendingScene_;
    std::vector<SceneLoadRecord> sceneLoads_;
    std::vector<std::pair<int, std::function<void(const SceneLoadRecord&)>>> sceneListeners_;
    std::vector<std::pair<int, std::function<void()>>> lowMemoryListeners_;
    int nextListenerId_ = 1;
    int targetFrameRate_ = -1;
    float platformFrameDelta_ = 1.0f / 60.0f;
    bool unloadRequested_ = false;
    void RunAssetUnload();
    bool inFrame_ = false, quitRequested_ = false, hasQuit_ = false;
    void FinishQuit();

    RandomSource random_;
    Scheduler scheduler_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
};

// --- static facades over the current world -------------------------------------------

class Time {
public:
    static float deltaTime() { return World::Current().deltaTime(); }
    static float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
    static float time() { return static_cast<float>(World::Current().time()); }
    static float unscaledTime() { return static_cast<float>(World::Current().unscaledTime()); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale() { return World::Current().timeScale(); }
    static void SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
    static int frameCount() { return World::Current().frameCount(); }
};

class SceneManager {
public:
    static bool LoadScene(std::string_view name) { return World::Current().LoadScene(name); }
    /// The scene at `buildIndex` of the project's scene list; false, with an error line, when
    /// the list has no such entry.
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return World::Current().LoadSceneAsync(name);
    }
    static const std::string& GetActiveSceneName() { return World::Current().activeScene(); }
};

/// The application's settings as the current world keeps them.
class Application {
public:
    static int targetFrameRate() { return World::Current().targetFrameRate(); }
    static void SetTargetFrameRate(int fps) { World::Current().SetTargetFrameRate(fps); }
    /// Closes the application (see World::Quit).
    static void Quit() { World::Current().Quit(); }
    /// The application's identifier in the app stores.
    static constexpr std::string_view identifier() { return "com.pranklore.game"; }
};

/// Assets of the current world's content.
class Resources {
public:
    static void UnloadUnusedAssets() { World::Current().UnloadUnusedAssets(); }
};

/// Layer names and masks of the current world's project.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
};

inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void Destroy(Object* object, float delay) { World::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(std::string_view path, Transform* parent = nullptr) {
    return World::Current().Instantiate(path, parent);
}
inline GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(path, position, rotation, parent);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

// --- template implementations --------------------------------------------------------

namespace detail {
/// Types that carry their own registered TypeInfo, so the index and the type check of
/// GetComponent can answer for them.
template <typename T>
concept IndexedType = std::is_base_of_v<Component, T> && requires { typename T::Self; } &&
                      std::is_same_v<typename T::Self, std::remove_cv_t<T>>;
}  // namespace detail

inline bool World::Passes(const Component& c, bool includeInactive) {
    if (c.destroyed_) return false;
    const GameObject& o = *c.gameObject_;
    return !o.destroyed_ && (includeInactive || o.activeInHierarchy_);
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    if constexpr (detail::IndexedType<T>) {
        for (Component* c : Indexed(T::StaticType()))
            if (Passes(*c, includeInactive)) return static_cast<T*>(c);
        return nullptr;
    } else {
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    if constexpr (detail::IndexedType<T>) {
        for (Component* c : Indexed(T::StaticType()))
            if (Passes(*c, includeInactive)) out.push_back(static_cast<T*>(c));
    } else {
        for (const auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
    }
    return out;
}

template <typename T, typename... Args>
T& World::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
    return ref;
}

template <typename T>
T* World::GetSystem() const {
    // A type's record is one object in the program: found by its name's address, without the
    // comparison of names that every other system would cost (cameras ask for the display per
    // renderer). Names are still compared for a record met twice.
    const char* wanted = typeid(T).name();
    for (const auto& [type, system] : systems_)
        if (type.name() == wanted) return static_cast<T*>(system.get());
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

}  // namespace platform
