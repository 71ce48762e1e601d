// What the page's script asks of the game: the typing from the phone's keyboard, and a look at the
// game's state (where the buttons a finger can reach are, the scene, the save) for the page's
// tests and its benchmark. Nothing here changes the game.
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/auto_pilot.h"
#include "app/web/web_game.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_baker.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/character_base.h"
#include "game/combat/player_controller.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/gui_manager.h"
#include "platform/http_client.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

namespace vantorel {

namespace {

using nlohmann::json;

// Every button or text field a finger could press now: shown, enabled, and the topmost thing at
// its centre. Rectangles in the game's screen pixels, origin at the bottom left.
template <class T>
void AddReachable(json& list, const char* kind) {
    Engine* engine = Engine::instance();
    if (!engine) return;
    Scene* scenes[] = {&engine->activeScene(), &engine->persistentScene()};
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<T*> found;
            root->GetComponentsInChildren<T>(found);
            for (T* b : found) {
                Vector2 centre;
                if (!AutoPilot::ReachableCentre(*b, centre)) continue;
                const Rect r = b->template GetComponent<RectTransform>()->worldRect();
                list.push_back({{"name", b->gameObject()->name},
                                {"kind", kind},
                                {"x", r.x},
                                {"y", r.y},
                                {"w", r.width},
                                {"h", r.height}});
            }
        }
}

json Reachable() {
    json list = json::array();
    AddReachable<Button>(list, "button");
    AddReachable<InputField>(list, "field");
    return list;
}

// The player's attacks since the page started, counted frame by frame (a probe now and then
// would miss one: an attack lasts a few frames).
struct AttackCount {
    int count = 0;
    bool attacking = false;
};
AttackCount& Attacks() {
    static AttackCount a;
    return a;
}

// The last answer vantorel_http_get asked for, as JSON; empty while it is on its way.
std::string& HttpAnswer() {
    static std::string answer;
    return answer;
}

json Save() {
    const std::shared_ptr<GameSave>& s = DataLoader::gameSave;
    if (!s || !DataLoader::isLoaded) return nullptr;
    return {{"gold", s->gold},
            {"rank", s->rank},
            {"exp", s->exp},
            {"isSound", s->isSound},
            {"isNew", s->isNew},
            {"isTutCompleted", s->isTutCompleted},
            {"idMode", s->idMode},
            {"playTime", s->playTime},
            {"user_name", s->user_name},
            {"Vibrate", PlayerPrefs::GetInt("Vibrate", 1)}};
}

json Match() {
    json m = json::object();
    if (GameManager* gm = GameManager::instance) {
        m["running"] = gm->isGameRunning;
        m["ended"] = gm->isGameEnded;
    }
    if (GUIManager* gui = GUIManager::instance) {
        int alive = 0;
        json player = nullptr;
        CharacterBase* me = gui->listAllChar.empty() ? nullptr : gui->listAllChar[0].get();
        CharacterBase* nearest = nullptr;
        float best = 1e9f;
        for (size_t i = 0; i < gui->listAllChar.size(); ++i) {
            CharacterBase* c = gui->listAllChar[i].get();
            if (!c) continue;
            if (c->charState != Char_State::Dead && c->charState != Char_State::OutGame) ++alive;
            if (i == 0 || !me || c->Hp <= 0 || !c->gameObject()->activeInHierarchy()) continue;
            float d = glm::distance(me->transform()->position(), c->transform()->position());
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
        if (me) {
            Vector3 p = me->transform()->position();
            player = {{"ani", static_cast<int>(me->ani)},
                      {"x", p.x},
                      {"z", p.z},
                      {"score", me->point_gold},
                      {"attacks", Attacks().count}};
            if (auto* pc = dynamic_cast<PlayerController*>(me)) player["reach"] = pc->AttackRange();
            if (nearest) {
                Vector3 q = nearest->transform()->position();
                player["nearest"] = {{"x", q.x}, {"z", q.z}, {"distance", best}};
            }
        }
        m["fighters"] = gui->listAllChar.size();
        m["alive"] = alive;
        m["player"] = player;
    }
    return m;
}

}  // namespace

void PageBridgeFrame() {
    GUIManager* gui = GUIManager::instance;
    CharacterBase* me = gui && !gui->listAllChar.empty() ? gui->listAllChar[0].get() : nullptr;
    const bool attacking = me && me->ani == Ani_State::Attack;
    if (attacking && !Attacks().attacking) ++Attacks().count;
    Attacks().attacking = attacking;
}

}  // namespace vantorel

extern "C" {

// One look at the game, as JSON text (the page frees nothing: the text lives until the next call).
EMSCRIPTEN_KEEPALIVE const char* vantorel_probe() {
    using namespace vantorel;
    static std::string text;
    json j;
    Engine* engine = Engine::instance();
    j["scene"] = engine ? engine->activeScene().name() : "";
    j["frame"] = engine ? engine->frameCount() : 0;
    j["time"] = engine ? engine->time().time : 0.0;
    j["timeScale"] = engine ? engine->time().timeScale : 0.0f;
    j["screen"] = {Screen::width(), Screen::height()};
    j["save"] = Save();
    j["match"] = Match();
    j["buttons"] = Reachable();
    const NavMeshBaker::DiskStats nav = NavMeshBaker::diskStats();
    j["navCache"] = {{"read", nav.read}, {"damaged", nav.damaged}, {"written", nav.written}};
    text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    return text.c_str();
}

// Hands the finger to the autopilot (1) or back to the page (0): a test plays the part it is
// about by touch and lets the autopilot play a match on to its end, as the desktop's autoplay does.
EMSCRIPTEN_KEEPALIVE void vantorel_autopilot(int on) {
    static std::unique_ptr<vantorel::AutoPilot> pilot;
    if (on) {
        pilot = std::make_unique<vantorel::AutoPilot>(static_cast<uint64_t>(on));
        vantorel::AutoPilot* p = pilot.get();
        vantorel::Input::state().SetDriver([p](vantorel::InputState& in) { p->Drive(in); });
    } else {
        vantorel::Input::state().SetDriver(nullptr);
        pilot.reset();
    }
}

// One GET through the game's own HTTP client (the page's fetch), for the tests of that client:
// the answer comes back on the frame loop, as JSON from vantorel_http_result (empty until then).
EMSCRIPTEN_KEEPALIVE void vantorel_http_get(const char* url, double timeoutSeconds, int maxBodyBytes) {
    using namespace vantorel;
    HttpAnswer().clear();
    WebGame* game = WebGame::current();
    if (!game || !game->platform()) return;
    HttpRequest request(url ? url : "", timeoutSeconds);
    request.maxBodyBytes = static_cast<size_t>(std::max(0, maxBodyBytes));
    game->platform()->http().Get(std::move(request), [](const HttpResponse& r) {
        json headers = json::object();
        for (const auto& [k, v] : r.headers) headers[k] = v;
        HttpAnswer() = json{
            {"status", r.status},
            {"error", r.error},
            {"timedOut", r.timedOut},
            {"bodyBytes", r.body.size()},
            {"headers",
             headers}}.dump(-1, ' ', false, json::error_handler_t::replace);
    });
}

EMSCRIPTEN_KEEPALIVE const char* vantorel_http_result() {
    return vantorel::HttpAnswer().c_str();
}

// Text typed on the phone's keyboard, into the field the game is editing.
EMSCRIPTEN_KEEPALIVE void vantorel_text_input(const char* utf8) {
    if (utf8 && *utf8) vantorel::Input::state().PushText(utf8);
}

// A key the keyboard's text does not carry: 8 deletes back, 13 ends the editing.
EMSCRIPTEN_KEEPALIVE void vantorel_text_key(int code) {
    using vantorel::KeyCode;
    KeyCode k = code == 8 ? KeyCode::Backspace : code == 13 ? KeyCode::Return : KeyCode::None;
    if (k == KeyCode::None) return;
    vantorel::Input::state().PushKey(k, true);
    vantorel::Input::state().PushKey(k, false);
}

}  // extern "C"
