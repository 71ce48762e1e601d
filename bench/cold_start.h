#pragma once
// A cold start, from nothing to the first screen: the platform's services on a fresh data folder,
// the catalogue read, the scenes registered, the start-up scene loaded and frames run until the
// first screen is on: for this new player, the tutorial running (a returning player's lobby counts
// too). The real clock from exec, in a window, is scripts/measure-cold-start.sh's. Each benchmark file that
// uses it is its own process, so the start is truly cold (no asset, texture or nav-mesh cache warmed by an
// earlier run).

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_boot.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "game/screens/form_game_play.h"
#include "game/screens/form_main_menu_scene.h"
#include "platform/platform_services.h"

namespace vantorel::bench {

struct ColdStartResult {
    bool ok = false;
    double wallSeconds = 0;
    double gameSeconds = 0;  // of virtual time, mostly the start-up gate and the app-open ad
    std::string error;
};

inline bool LobbyShown() {
    GUIManager* gui = GUIManager::instance;
    const FormGamePlay* form = gui ? gui->formGamePlay.get() : nullptr;
    if (gui && gui->formCurrent && gui->formCurrent->idForm == FormUI::FormTutorial)
        return gui->formCurrent->isOpened && GameManager::instance && GameManager::instance->isGameRunning;
    return form && form->gameObject()->activeInHierarchy() && gui->formCurrent.get() == form;
}

inline ColdStartResult ColdStartToLobby(bool windowed) {
    ColdStartResult result;
    std::string dir = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        result.error = "no scratch folder";
        return result;
    }
    const auto t0 = std::chrono::steady_clock::now();
    {
        std::unique_ptr<Window> window;
        if (windowed) {
            WindowSettings ws;
            ws.hidden = true;
            window = Window::Open(ws);
            if (!window) {
                result.error = "no display for a window";
                return result;
            }
        }
        PlatformOptions po;
        po.dataDirOption = dir;
        po.assetsDir = VANTOREL_ASSETS_DIR;
        po.startPrograms = false;
        po.adNetworkSeed = 1;
        std::unique_ptr<PlatformServices> platform = PlatformServices::CreateDesktop(po, &result.error);
        if (!platform) return result;
        auto catalogue = std::make_shared<Catalogue>();
        if (!CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), *catalogue)) {
            result.error = "the catalogue cannot be read";
            return result;
        }
        RegisterFormMainMenuScene(catalogue);
        ArenaScene::RegisterAll(catalogue);
        Application::SetHeadless(!windowed);
        Screen::SetSize(540, 960);
        Random::InitState(1);
        Engine engine;  // virtual clock: waiting screens cost only their frames
        engine.AddSystem(std::make_unique<PlatformServicesSystem>(*platform));
        if (windowed) engine.GetOrAddSystem<RenderSystem>();
        if (!SceneManager::LoadScene(kFormMainMenuScene)) {
            result.error = "no start-up scene";
            return result;
        }
        for (int f = 0; f < 60 * 60 && !LobbyShown(); ++f) {
            engine.RunFrame();
            if (window) window->SwapBuffers();
        }
        result.ok = LobbyShown();
        result.gameSeconds = engine.time().time;
        result.wallSeconds = Seconds(std::chrono::steady_clock::now() - t0);
        if (!result.ok) result.error = "the first screen never showed";
        engine.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

inline void ReportColdStart(benchmark::State& state, bool windowed) {
    for (auto _ : state) {
        ColdStartResult r = ColdStartToLobby(windowed);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        state.counters["game_s"] = r.gameSeconds;
    }
}

}  // namespace vantorel::bench
