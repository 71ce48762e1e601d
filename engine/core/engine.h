#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace vantorel {

class Component;
class GameObject;
class AsyncOperation;

// The frame loop and the owner of scenes, routines and engine systems. One engine runs at a time
// (the app's, or a test's); the static facades (Time, SceneManager, Input …) read the current one.
//
// One frame, in order:
//   1. systems' BeginFrame (input is read)
//   2. fixed steps while the time accumulator allows (game time, so none under time scale 0):
//      Start for new components, FixedUpdate, then systems' FixedStep (bodies move, triggers report)
//   3. Start for new components, then Update
//   4. routines resume (those whose wait is over)
//   5. systems' AfterUpdate (navigation crowd)
//   6. LateUpdate
//   7. systems' AfterLateUpdate (animation, then tweens)
//   8. systems' Render
//   9. deferred destroys, then a pending scene load completes
//  10. systems' EndFrame
class Engine {
  public:
    // Without a clock the engine runs on a virtual clock of 60 frames a second.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance() { return instance_; }

    void RunFrame();
    // Runs frames until `count` have run or the app asks to quit.
    void RunFrames(int count);
    // Runs frames until `seconds` of real (clock) time have passed or the app asks to quit.
    void RunFor(double seconds);
    // Delivers OnApplicationQuit, then destroys every object. Called once; the destructor calls it.
    void Shutdown();

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    RoutineRunner& routines() { return routines_; }
    TimeState& time() { return time_; }
    Clock& clock() { return *clock_; }
    uint64_t frameCount() const { return time_.frameCount; }
    // Whether some system draws the frame under way (never headless): work that only shows on
    // screen may wait for a drawn frame.
    bool drawsThisFrame() const { return drawsFrame_; }

    template <class T>
    T* GetSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(std::move(owned), SystemSlot<T>());
        return ref;
    }
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        AddSystem(std::move(system), SystemSlot<T>());
        return ref;
    }

    // App lifecycle from the front end (window minimised/restored, focus).
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    // Scene loads (through SceneManager).
    void RequestSceneLoad(std::shared_ptr<AsyncOperation> op);
    bool isSceneLoadPending() const { return pendingLoad_ != nullptr; }
    // Replaces the active scene now. Not from inside a frame callback; use LoadSceneAsync there.
    void LoadSceneNow(const std::string& name);

    // Prefab and scene builders run inside a construction: the objects they make get Awake and
    // OnEnable only when the outermost construction ends, so those callbacks see the fields the
    // builder filled in.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Bookkeeping called by objects and components.
    void OnObjectCreated(GameObject* object);
    void OnComponentAttached(Component* component);
    void OnComponentEnabled(Component* component);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component);
    void MoveToPersistentScene(GameObject* root);
    void MoveToScene(GameObject* root, Scene* scene);

    // Number of components in the frame lists (for benchmarks and tests).
    size_t componentCount() const { return frameList_.size() + pendingList_.size(); }

  private:
    void AddSystem(std::unique_ptr<EngineSystem> system, size_t slot);
    // A small number per system type, the same for every engine of the process: GetSystem is
    // asked for at every turn (the input, the renderer …), so it is an index, not a hash lookup.
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    void MergePending();
    void RunStarts();
    template <class F>
    void ForEachStarted(const std::vector<Component*>& list, F&& f);
    void ProcessDestroys();
    void DestroyNow(GameObject* root);
    void DestroyNow(Component* component);
    void UnloadScene(Scene& scene);
    void CompleteSceneLoad();
    void Awaken(GameObject* object);

    static Engine* instance_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    double lastClock_ = 0;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    RoutineRunner routines_;

    std::vector<Component*> frameList_;    // sorted by (executionOrder, creation)
    std::vector<Component*> pendingList_;  // attached since the last merge
    // The components of frameList_ that override FixedUpdate, Update and LateUpdate, in the same
    // order: most components have one of the three callbacks or none.
    std::vector<Component*> fixedList_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> needStart_;
    bool listDirty_ = false;

    struct DelayedDestroy {
        ObjectHandle object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<ObjectHandle> destroyObjects_;
    std::vector<ObjectHandle> destroyComponents_;

    int constructionDepth_ = 0;
    std::vector<ObjectHandle> constructed_;

    std::shared_ptr<AsyncOperation> pendingLoad_;
    uint64_t pendingLoadFrame_ = 0;

    // Hooks iterate over a snapshot, so a system may add another one from inside a hook.
    std::vector<EngineSystem*> Hooks() const { return hooks_; }
    std::vector<EngineSystem*> systemBySlot_;
    std::vector<std::unique_ptr<EngineSystem>> systemOrder_;
    std::vector<EngineSystem*> hooks_;
    bool shutDown_ = false;
    bool drawsFrame_ = false;
};

}  // namespace vantorel
