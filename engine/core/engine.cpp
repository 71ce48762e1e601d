/*
 * Drives the game frame by frame and owns the scenes, systems and routines it works on. New
 * components wait in pendingList_ and needStart_ until RunStarts sorts them into the frame lists
 * and calls Start; the passes of RunFrame then walk those lists. Destruction is deferred too:
 * QueueDestroy marks and queues, and ProcessDestroys does the work after Render or while a scene
 * is unloaded, which keeps the lists steady during a pass. Queues of doomed or newly built objects
 * hold handles, not pointers, because the callbacks of an earlier entry may remove a later one.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace vantorel {

Engine* Engine::instance_ = nullptr;

// Lower frame order first; equal orders fall back to the instance id. MergeSorted relies on both
// its inputs being sorted by this same comparison.
static bool FrameOrderLess(const Component* a, const Component* b) {
    if (a->frameOrder() != b->frameOrder()) return a->frameOrder() < b->frameOrder();
    return a->instanceId() < b->instanceId();
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      activeScene_(std::make_unique<Scene>("Empty")) {
    assert(!instance_ && "one engine at a time");
    instance_ = this;
    lastClock_ = clock_->Now();
    Application::ResetQuit();
    // A fresh clock for the waits of routines started before the first frame.
    RoutineRunner::currentFrame = 0;
    RoutineRunner::currentGameTime = 0;
    RoutineRunner::currentRealTime = 0;
}

Engine::~Engine() {
    // Must come before the systems are dropped: unloading the scenes still calls their
    // OnSceneUnloading, and callbacks may still ask for the engine through instance().
    Shutdown();
    hooks_.clear();
    systemOrder_.clear();
    systemBySlot_.clear();
    instance_ = nullptr;
}

size_t Engine::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, size_t slot) {
    // Slots are numbered across the whole process, so this engine may be given one beyond its
    // table, such as slot 5 with two entries; the gap is filled with nulls, which GetSystem
    // returns for a system not added here.
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = system.get();
    systemOrder_.push_back(std::move(system));
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](auto& a, auto& b) { return a->order() < b->order(); });
    hooks_.clear();
    for (auto& s : systemOrder_) hooks_.push_back(s.get());
}

void Engine::OnObjectCreated(GameObject* object) {
    if (constructionDepth_ > 0) {
        object->constructing_ = true;
        constructed_.push_back(object->handle());
    }
}

void Engine::OnComponentAttached(Component* c) {
    c->inFrameList_ = true;
    pendingList_.push_back(c);
}

void Engine::OnComponentEnabled(Component* c) {
    if (!c->started_) needStart_.push_back(c);
}

void Engine::BeginConstruction() {
    ++constructionDepth_;
}

void Engine::EndConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    std::vector<ObjectHandle> made;
    made.swap(constructed_);
    // The flags of all new objects are cleared before any Awake runs from here, so that an Awake
    // that calls SetEnabled on an already awake component of another new object gets the callback
    // delivered at once.
    for (ObjectHandle h : made)
        if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) go->constructing_ = false;
    for (ObjectHandle h : made)
        if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) Awaken(go);
}

void Engine::Awaken(GameObject* go) {
    if (go->destroyPending_ || !go->activeInHierarchy()) return;
    // Indexed with the size read afresh each time, because Awake or OnEnable may add components to
    // this object and move the vector's storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Tested again after Awake, which may have disabled, deactivated or destroyed the
        // component or its object; enableDelivered_ also prevents a second OnEnable if Awake
        // already caused one.
        if (c->enabled_ && !c->enableDelivered_ && go->activeInHierarchy() && !c->destroyPending_) {
            c->enableDelivered_ = true;
            c->OnEnable();
            OnComponentEnabled(c);
        }
    }
}

namespace {
// Adds `fresh` (sorted) to `list` (sorted), keeping the frame order.
void MergeSorted(std::vector<Component*>& list, const std::vector<Component*>& fresh) {
    if (fresh.empty()) return;
    // When the first newcomer does not sort before the last entry, the whole batch belongs at the
    // end: orders 0, 0, 5 followed by a newer 5 and a 7 need no merge.
    bool appendOnly = list.empty() || !FrameOrderLess(fresh.front(), list.back());
    if (appendOnly) {
        list.insert(list.end(), fresh.begin(), fresh.end());
        return;
    }
    // A few newcomers (a fighter coming back, a thrown weapon) each go in after everything not
    // ordered after them, as the merge below would put them, without copying the whole list
    // through the comparison.
    if (fresh.size() <= 16) {
        for (Component* c : fresh)
            list.insert(std::upper_bound(list.begin(), list.end(), c, FrameOrderLess), c);
        return;
    }
    std::vector<Component*> merged;
    merged.reserve(list.size() + fresh.size());
    std::merge(list.begin(), list.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
               FrameOrderLess);
    list.swap(merged);
}
}  // namespace

void Engine::MergePending() {
    if (pendingList_.empty()) return;
    std::vector<Component*> fresh;
    fresh.swap(pendingList_);
    std::erase_if(fresh, [](Component* c) { return c->isBeingDestroyed(); });
    std::stable_sort(fresh.begin(), fresh.end(), FrameOrderLess);
    MergeSorted(frameList_, fresh);
    std::vector<Component*> hooked;
    for (auto [list, hook] :
         {std::pair{&fixedList_, Component::kFixedUpdate}, std::pair{&updateList_, Component::kUpdate},
          std::pair{&lateList_, Component::kLateUpdate}}) {
        hooked.clear();
        for (Component* c : fresh)
            if (c->hasHook(hook)) hooked.push_back(c);
        MergeSorted(*list, hooked);
    }
}

void Engine::RunStarts() {
    // Start may create components that need a Start of their own in the same pass.
    while (!needStart_.empty()) {
        MergePending();
        std::vector<Component*> batch;
        batch.swap(needStart_);
        std::stable_sort(batch.begin(), batch.end(), FrameOrderLess);
        for (Component* c : batch) {
            // A component disabled before its Start leaves the queue here without it; SetEnabled
            // queues it again on enabling. started_ also stops a second call when the component
            // was queued twice.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
    MergePending();
}

template <class F>
void Engine::ForEachStarted(const std::vector<Component*>& list, F&& f) {
    // New components land in pendingList_, so indices here stay valid during the pass.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabled_ && !c->isBeingDestroyed() && c->gameObject_->activeInHierarchy()) f(c);
    }
}

void Engine::RunFrame() {
    if (shutDown_) return;
    clock_->AdvanceFrame();
    double now = clock_->Now();
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    TimeState& t = time_;
    ++t.frameCount;
    // Caps how far game time moves after a stall: with a maximum of 0.1, a gap of 2 seconds
    // advances time by 0.1 at time scale 1, while realtime still takes the full clock value.
    float unscaled = static_cast<float>(std::min<double>(real, t.maximumDeltaTime));
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    t.realtime = now;
    // Waits begun during this frame (in a system hook, FixedUpdate or Update) count from now.
    RoutineRunner::currentGameTime = t.time;
    RoutineRunner::currentRealTime = t.realtime;

    for (EngineSystem* s : Hooks()) s->BeginFrame();
    drawsFrame_ = false;
    for (EngineSystem* s : hooks_) drawsFrame_ = drawsFrame_ || s->DrawsFrame();

    RunStarts();
    t.fixedAccumulator += t.deltaTime;
    // Whatever is left carries over to the next frame. At 60 frames a second and a step of 0.02,
    // frame one gathers 0.0167 and takes no step, and frames two to six take one each; the sixth
    // lands on 0.02 only up to rounding, which the 1e-7 allows for. The time scale is tested on
    // each turn, so a FixedUpdate that sets it to 0 stops the remaining steps.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7 && t.timeScale > 0.0f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunStarts();
        ForEachStarted(fixedList_, [](Component* c) { c->FixedUpdate(); });
        for (EngineSystem* s : Hooks()) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // Drops the remainder on pause, so that no leftover time counts towards a step after resuming.
    if (t.timeScale <= 0.0f) t.fixedAccumulator = 0.0;

    RunStarts();
    ForEachStarted(updateList_, [](Component* c) { c->Update(); });
    routines_.ResumeDue(t.frameCount, t.time, t.realtime);
    for (EngineSystem* s : Hooks()) s->AfterUpdate(t.deltaTime);
    ForEachStarted(lateList_, [](Component* c) { c->LateUpdate(); });
    for (EngineSystem* s : Hooks()) s->AfterLateUpdate(t.deltaTime);
    for (EngineSystem* s : Hooks()) s->Render();

    ProcessDestroys();
    // The load waits for the frame after the request: one asked for during frame 10 stores 10,
    // fails this test at the end of that frame and completes at the end of frame 11.
    if (pendingLoad_ && t.frameCount > pendingLoadFrame_) CompleteSceneLoad();
    for (EngineSystem* s : Hooks()) s->EndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !Application::quitRequested(); ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
    double end = clock_->Now() + seconds;
    while (clock_->Now() < end - 1e-9 && !Application::quitRequested()) RunFrame();
}

void Engine::QueueDestroy(GameObject* object, float delay) {
    if (object->destroyPending_) return;
    if (delay > 0.0f) {
        // A delayed object is not marked yet, so its components go on running. The deadline is in
        // scaled game time and stands still while the time scale is 0.
        delayedDestroys_.push_back({object->handle(), time_.time + delay});
        return;
    }
    // Mark the subtree now, so lookups skip it for the rest of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        for (Transform* ch : g->transform()->children()) stack.push_back(ch->gameObject());
    }
    destroyObjects_.push_back(object->handle());
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    if (component->gameObject_) component->gameObject_->ForgetLookups();
    destroyComponents_.push_back(component->handle());
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.time >= delayedDestroys_[i].at) {
            if (auto* go = static_cast<GameObject*>(Object::Resolve(delayedDestroys_[i].object)))
                QueueDestroy(go, 0.0f);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Taken out by swap, because the callbacks run by DestroyNow may append to the member
        // lists while this batch is being walked.
        std::vector<ObjectHandle> comps;
        comps.swap(destroyComponents_);
        for (ObjectHandle h : comps)
            if (auto* c = static_cast<Component*>(Object::Resolve(h))) DestroyNow(c);
        std::vector<ObjectHandle> objs;
        objs.swap(destroyObjects_);
        for (ObjectHandle h : objs)
            if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(go);
    }
}

void Engine::DestroyNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->transform()->watchedForLayout()) Transform::NoteLayoutChange();
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    std::erase(frameList_, c);
    if (c->hasHook(Component::kFixedUpdate)) std::erase(fixedList_, c);
    if (c->hasHook(Component::kUpdate)) std::erase(updateList_, c);
    if (c->hasHook(Component::kLateUpdate)) std::erase(lateList_, c);
    std::erase(pendingList_, c);
    std::erase(needStart_, c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        go->ForgetLookups();
    }
}

void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        g->destroyPending_ = true;
        const auto& kids = g->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The whole subtree gets OnDisable before its first OnDestroy.
    for (GameObject* g : all)
        for (auto& c : g->components_) {
            if (c->enableDelivered_) {
                c->enableDelivered_ = false;
                c->OnDisable();
            }
        }
    for (GameObject* g : all)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) c->OnDestroy();
            // Comes after OnDestroy, so that a routine started there is stopped too.
            routines_.StopAll(c);
        }
    // Components of objects queued by those OnDestroy calls go too; they die in this same pass.
    auto doomed = [&](Component* c) { return c->gameObject_->destroyPending_; };
    // Has to happen while the objects are alive, since the test reads each component's
    // gameObject_.
    std::erase_if(frameList_, doomed);
    std::erase_if(fixedList_, doomed);
    std::erase_if(updateList_, doomed);
    std::erase_if(lateList_, doomed);
    std::erase_if(pendingList_, doomed);
    std::erase_if(needStart_, doomed);
    // Detached first, so that a parent that lives on does not keep a freed child.
    root->transform()->SetParent(nullptr, true);
    // Children before parents, each taken out of its scene's list.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        std::unique_ptr<GameObject> owned = g->scene_->Take(g);
        owned.reset();
    }
}

void Engine::MoveToScene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->scene_ != scene) {
            // Ownership goes from one scene to the other while the object itself stays at the same
            // address, so the walk can go on to its children below.
            if (auto owned = g->scene_->Take(g)) scene->Put(std::move(owned));
        }
        for (Transform* ch : g->transform()->children()) stack.push_back(ch->gameObject());
    }
}

void Engine::MoveToPersistentScene(GameObject* root) {
    MoveToScene(root, persistentScene_.get());
}

void Engine::RequestSceneLoad(std::shared_ptr<AsyncOperation> op) {
    if (pendingLoad_)
        Log::Warning("Scene load of '{}' replaces the pending load of '{}'", op->sceneName,
                     pendingLoad_->sceneName);
    pendingLoad_ = std::move(op);
    pendingLoadFrame_ = time_.frameCount;
}

void Engine::UnloadScene(Scene& scene) {
    for (EngineSystem* s : Hooks()) s->OnSceneUnloading(scene);
    // Destroy every root (and so every object), with the usual callbacks.
    std::vector<ObjectHandle> roots;
    for (GameObject* g : scene.GetRootGameObjects()) roots.push_back(g->handle());
    for (ObjectHandle h : roots)
        if (auto* g = static_cast<GameObject*>(Object::Resolve(h))) {
            if (g->scene_ != &scene) continue;
            QueueDestroy(g, 0.0f);
        }
    // Delayed destroys of this scene's objects are moot now that their roots are queued; those for
    // objects in other scenes keep their deadlines.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        auto* g = static_cast<GameObject*>(Object::Resolve(d.object));
        return !g || g->scene_ == &scene;
    });
    ProcessDestroys();
}

void Engine::LoadSceneNow(const std::string& name) {
    const SceneManager::Builder* builder = SceneManager::FindBuilder(name);
    if (!builder) {
        Log::Error("Scene '{}' is not registered", name);
        return;
    }
    UnloadScene(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    BeginConstruction();
    (*builder)(*activeScene_);
    EndConstruction();
    for (EngineSystem* s : Hooks()) s->OnSceneLoaded(*activeScene_);
}

void Engine::CompleteSceneLoad() {
    // Moved out first, so that an Awake or a `completed` callback that requests another load fills
    // the empty slot and is not overwritten.
    std::shared_ptr<AsyncOperation> op = std::move(pendingLoad_);
    pendingLoad_.reset();
    LoadSceneNow(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    if (op->completed) op->completed();
}

void Engine::SetApplicationPaused(bool paused) {
    MergePending();
    // Walks frameList_ rather than a hook list, since the hook bits cover only the three per-frame
    // callbacks; components still waiting for Start are skipped.
    ForEachStarted(frameList_, [&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    MergePending();
    ForEachStarted(frameList_, [&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks run, so a quit handler that calls Shutdown again returns at once.
    shutDown_ = true;
    MergePending();
    for (size_t i = 0; i < frameList_.size(); ++i) {
        Component* c = frameList_[i];
        // Being awake on an active object is enough here: unlike in ForEachStarted, a disabled or
        // not yet started component is told as well.
        if (!c->isBeingDestroyed() && c->awoken_ && c->gameObject_->activeInHierarchy())
            c->OnApplicationQuit();
    }
    pendingLoad_.reset();
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    routines_.Clear();
}

}  // namespace vantorel
