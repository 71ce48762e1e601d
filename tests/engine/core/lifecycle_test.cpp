/*
 * Pins down when the engine calls components and when objects really go away. Most tests attach
 * Recorder components that append each callback to one global log, run frames by hand and compare
 * the log with the expected order. They clear the log between steps, so each comparison covers
 * just the last action. The rest check activity through the hierarchy, prefab building, weak
 * references, delayed destruction, scene loads and quitting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

using namespace vantorel;

namespace {

// Global so that it outlives the engine: callbacks made while an Engine is being destroyed can
// still be written and checked afterwards.
std::vector<std::string> g_log;

// Writes "name.Callback" for each callback it receives. The order is handed to the engine through
// executionOrder(); lower values run first, and 0 is the default.
class Recorder : public Component {
  public:
    explicit Recorder(std::string n, int order = 0) : name(std::move(n)), order_(order) {}
    std::string name;
    int order_;
    int executionOrder() const override { return order_; }
    void Awake() override { g_log.push_back(name + ".Awake"); }
    void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
    void Start() override { g_log.push_back(name + ".Start"); }
    void FixedUpdate() override { g_log.push_back(name + ".FixedUpdate"); }
    void Update() override { g_log.push_back(name + ".Update"); }
    void LateUpdate() override { g_log.push_back(name + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }
    void OnApplicationQuit() override { g_log.push_back(name + ".OnApplicationQuit"); }
};

// Prefab builders sit in a static registry and may capture a test's locals by reference, so they
// are dropped after each test. Scene registrations are not covered by this; a test that adds one
// clears it itself.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { Resources::ClearRegistry(); }
};

// Fixed steps are 0.02 s and frames 1/60 s, so the first frame runs no fixed step and the second one does.
TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
    {
        // The inner scope destroys the engine before the test ends, so that the shutdown callbacks
        // can be checked after it.
        Engine e;
        GameObject* go = CreateGameObject("a");
        go->AddComponent<Recorder>("A");
        go->AddComponent<Recorder>("B");
        // Awake and OnEnable run inside AddComponent, one component at a time. From Start on, the
        // engine finishes one callback for all components before it begins the next.
        EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
        g_log.clear();
        e.RunFrame();
        EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update",
                                                   "A.LateUpdate", "B.LateUpdate"}));
        g_log.clear();
        e.RunFrame();
        EXPECT_EQ(g_log, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                   "A.LateUpdate", "B.LateUpdate"}));
        g_log.clear();
        // By the next frame 0.05 s have passed, so a second fixed step is due, yet no FixedUpdate
        // is expected: the marked object is left out of every pass and only torn down at the end.
        Destroy(go);
        e.RunFrame();
        // Still updated in the frame of the Destroy call? No: destroyed objects are skipped at once.
        EXPECT_EQ(g_log,
                  (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
        g_log.clear();
        CreateGameObject("q")->AddComponent<Recorder>("Q");
        // Drops Q's Awake and OnEnable. No frame runs after this, so Q never gets a Start, but it
        // still gets the quit, disable and destroy calls.
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"Q.OnApplicationQuit", "Q.OnDisable", "Q.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
    Engine e;
    GameObject* go = CreateGameObject("a");
    go->AddComponent<Recorder>("Late", 10);
    go->AddComponent<Recorder>("Early", -10);
    go->AddComponent<Recorder>("Plain");
    // The first frame holds the Start calls and no fixed step. The second begins with the fixed
    // step, so its first three lines are the FixedUpdate calls.
    e.RunFrame();
    g_log.clear();
    e.RunFrame();
    std::vector<std::string> fixed(g_log.begin(), g_log.begin() + 3);
    EXPECT_EQ(fixed,
              (std::vector<std::string>{"Early.FixedUpdate", "Plain.FixedUpdate", "Late.FixedUpdate"}));
}

// Components that join a running engine take their place by execution order, then creation,
// among those already running: a few newcomers (one fighter coming back) and a crowd (a scene
// part built at once) alike.
TEST_F(LifecycleTest, NewcomersJoinTheRunningOrderInPlace) {
    for (int newcomers : {1, 3, 16, 40}) {
        Engine e;
        // Pairs sort by execution order and then by creation number, which is exactly the rule
        // under test, so a plain sort gives the expected sequence.
        std::vector<std::pair<int, int>> expected;  // (order, creation) of every Update in a frame
        int made = 0;
        // The running number serves as both the component's name and its creation rank, so it goes
        // up only after both have used it.
        auto add = [&](int order) {
            GameObject* go = CreateGameObject("c");
            go->AddComponent<Recorder>(std::to_string(made), order);
            expected.emplace_back(order, made++);
        };
        // Gives orders -20, -10, 0, 10 and 20 with many ties; i = 1 gives 7 % 5 = 2, so 0.
        for (int i = 0; i < 30; ++i) add((i * 7) % 5 * 10 - 20);
        e.RunFrame();
        // Gives orders from -35 to 25 that all end in 5, so newcomers land between the old groups
        // and never tie with them. The first, -35, goes before everyone; beyond seven newcomers
        // they tie among themselves.
        for (int i = 0; i < newcomers; ++i) add((i * 3) % 7 * 10 - 35);
        // Takes the newcomers in and runs their Start calls; the order is measured on the frame
        // after.
        e.RunFrame();
        g_log.clear();
        e.RunFrame();
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> want, got;
        for (const auto& [order, id] : expected) want.push_back(std::to_string(id) + ".Update");
        for (const std::string& line : g_log)
            if (line.ends_with(".Update")) got.push_back(line);
        EXPECT_EQ(got, want) << newcomers << " newcomers";
    }
}

TEST_F(LifecycleTest, PrefabBuilderFieldsAreSetBeforeAwake) {
    Engine e;
    std::string seenInAwake;
    struct Probe : Component {
        std::string value;
        std::string* out = nullptr;
        void Awake() override {
            // If Awake ran inside AddComponent, as it does outside a builder, out would still be
            // null; the check turns that into a failed expectation instead of a crash.
            if (out) *out = value;
        }
    };
    // Awake is held back until the builder has returned, so fields assigned after AddComponent are
    // already in place when it runs.
    Resources::Register("Probe", [&] {
        GameObject* root = CreateGameObject("Probe");
        auto* p = root->AddComponent<Probe>();
        p->value = "filled";
        p->out = &seenInAwake;
        GameObject* child = CreateGameObject("Child", root->transform());
        child->SetActive(false);
        child->AddComponent<Recorder>("Hidden");
        return root;
    });
    GameObject* copy = Instantiate(Resources::Load("Probe"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(seenInAwake, "filled");
    EXPECT_EQ(copy->prefabPath(), "Probe");
    EXPECT_TRUE(g_log.empty()) << "an inactive child must not wake";
    // The first activation runs the delayed Awake and then OnEnable.
    copy->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
}

TEST_F(LifecycleTest, SetActivePropagatesThroughTheSubtree) {
    Engine e;
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c", parent->transform());
    GameObject* hidden = CreateGameObject("h", parent->transform());
    child->AddComponent<Recorder>("C");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("H");
    g_log.clear();
    // Only C hears of it. H was already off by its own flag, so its effective state does not
    // change, and it stays off when the parent comes back.
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_log.clear();
    parent->SetActive(true);
    // Coming back gives OnEnable alone; Awake is not repeated.
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnEnable"}));
    g_log.clear();
    // Re-parenting an active child under an inactive parent switches it off too.
    GameObject* off = CreateGameObject("off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
}

// The hierarchy's active state is kept on each object rather than walked up on every question;
// through any mix of flag changes, moves and destroys it must say what the walk would.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryFlagAndMove) {
    Engine e;
    std::vector<GameObject*> objects;
    // Builds a binary tree: o1 and o2 under o0, o3 and o4 under o1, down to o7 under o3.
    for (int i = 0; i < 8; ++i)
        objects.push_back(
            CreateGameObject("o" + std::to_string(i),
                             i == 0 ? nullptr : objects[static_cast<size_t>((i - 1) / 2)]->transform()));
    // The slow reference answer: an object is active only if its own flag and those of all its
    // ancestors are set.
    auto walk = [](const GameObject* g) {
        for (const Transform* t = g->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    };
    auto expectAll = [&](const char* step) {
        for (GameObject* g : objects)
            if (Object::Resolve(g->handle()))
                EXPECT_EQ(g->activeInHierarchy(), walk(g)) << step << ", " << g->name;
    };
    // A fixed seed makes every run take the same 300 steps, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the shift drops the low bits, which repeat
    // soonest in such a generator.
    uint32_t r = 12345;
    auto next = [&](int n) {
        r = r * 1664525u + 1013904223u;
        return static_cast<int>((r >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 300; ++step) {
        GameObject* a = objects[static_cast<size_t>(next(8))];
        GameObject* b = objects[static_cast<size_t>(next(8))];
        switch (next(3)) {
            case 0:
                a->SetActive(!a->activeSelf());
                break;
            case 1:
                // Moving an object under itself or its own descendant would close a loop, and the
                // walk up the parents would never end.
                if (a != b && !b->transform()->IsChildOf(a->transform()))
                    a->transform()->SetParent(b->transform());
                break;
            default:
                a->transform()->SetParent(nullptr);
                break;
        }
        // Checks all the objects, not just the two picked, because one change can switch a whole
        // subtree.
        expectAll("after a flag or a move");
    }
}

// A component only runs in the passes it has a callback for, including one it inherits.
TEST_F(LifecycleTest, InheritedCallbacksStillRun) {
    struct Base : Component {
        void Update() override { g_log.push_back("Base.Update"); }
    };
    struct Derived : Base {
        void LateUpdate() override { g_log.push_back("Derived.LateUpdate"); }
    };
    Engine e;
    CreateGameObject("d")->AddComponent<Derived>();
    // The mask must include what Base overrides; looking at Derived's own members alone would lose
    // the Update bit, and Base.Update would never run.
    EXPECT_EQ(Component::HooksOf<Derived>(), Component::kUpdate | Component::kLateUpdate);
    EXPECT_EQ(Component::HooksOf<Component>(), 0);
    e.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Base.Update", "Derived.LateUpdate"}));
}

TEST_F(LifecycleTest, WeakHandleTestsFalseOnceTheObjectIsGone) {
    Engine e;
    GameObject* go = CreateGameObject("a");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->AddComponent<Recorder>("R"));
    EXPECT_TRUE(ref);
    Destroy(go);
    // Destroy only marks the object, so the reference stays usable until RunFrame ends the frame
    // and removes the object together with its component.
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(go->isBeingDestroyed());
    e.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(ref == nullptr);
    // A new object in the freed slot is not the old one.
    GameObject* other = CreateGameObject("b");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), other);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Engine e;
    Ref<GameObject> ref(CreateGameObject("a"));
    // The delay counts engine time: at 0.4 s the object is still there, at 0.6 s the 0.5 s are
    // over.
    Destroy(ref.get(), 0.5f);
    e.RunFor(0.4);
    EXPECT_TRUE(ref);
    e.RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneLoad) {
    SceneManager::RegisterScene("Next", [](Scene& s) { s.CreateGameObject("fresh"); });
    Engine e;
    Ref<GameObject> kept(CreateGameObject("kept"));
    Ref<GameObject> lost(CreateGameObject("lost"));
    DontDestroyOnLoad(kept.get());
    // Sits on the kept object so that it survives the load and can be read afterwards. It notes
    // the pending state inside Update, at the moment of the call, and the check on op makes it
    // start only one load.
    struct Loader : Component {
        std::shared_ptr<AsyncOperation> op;
        bool pendingRightAway = false;
        void Update() override {
            if (op) return;
            op = SceneManager::LoadSceneAsync("Next");
            pendingRightAway = SceneManager::isLoadPending();
        }
    };
    Loader* loader = kept->AddComponent<Loader>();
    // The load begins in this frame and the old scene stays whole; the swap comes at the end of
    // the next one.
    e.RunFrame();
    ASSERT_TRUE(loader->op);
    EXPECT_TRUE(loader->pendingRightAway) << "pending from the moment the load begins";
    EXPECT_FALSE(loader->op->isDone) << "completes at the end of a later frame";
    EXPECT_TRUE(lost);
    e.RunFrame();
    EXPECT_TRUE(loader->op->isDone);
    EXPECT_FALSE(SceneManager::isLoadPending());
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_NE(SceneManager::GetActiveScene()->Find("fresh"), nullptr);
    // An unregistered name returns null and not an operation that never finishes, so callers must
    // test the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    SceneManager::ClearRegistry();
}

TEST_F(LifecycleTest, QuitStopsTheLoop) {
    Engine e;
    struct Quitter : Component {
        void Update() override { Application::Quit(); }
    };
    CreateGameObject("q")->AddComponent<Quitter>();
    e.RunFrames(10);
    // The frame that calls Quit is completed and counted; the other nine are not run.
    EXPECT_EQ(e.frameCount(), 1u);
}

}  // namespace
