#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/common/date_time.h"
#include "game/data/catalogue_loader.h"
#include "game/data/data_loader.h"
#include "game/data/game_save_json.h"
#include "game/match/game_manager.h"
#include "game/screens/form_main_menu_scene.h"
#include "game/screens/gui_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "platform/attribution_service.h"
#include "platform/local_ad_network.h"
#include "platform/platform_services.h"
#include "platform/sqlite_preference_store.h"
#include "tests/platform/temp_dir.h"

namespace vantorel::testing {

// The catalogue the game ships, read once.
inline const Catalogue& ShippedCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        CatalogueStatus status = CatalogueLoader::Load(CatalogueLoader::DefaultDirectory(), c);
        EXPECT_TRUE(status) << status.message;
        return c;
    }();
    return catalogue;
}

// One device: a data folder with the desktop services (the real SQLite preference store, the
// analytics and attribution files, the local ad network) and runs of the app on it. Each Start()
// is one launch: the run's statics are forgotten, the services are made on the folder, the engine
// (virtual clock, 60 frames a second) builds "FormMainMenu". Stop() quits: the quit callbacks
// run, then the services flush and close.
class BootFixture : public ::testing::Test {
  protected:
    // Settings of the test device: analytics written although this is a debug build, the network
    // reachable, ads that start and load quickly and always fill unless a script says otherwise,
    // and no app-open ad unit, so the start-up shows its form without an app-open ad (the app-open
    // tests configure one).
    nlohmann::json settings = {
        {"analytics", {{"sendInDebugBuilds", true}}},
        {"ads", {{"android", {{"appOpen", ""}}}}},
        {"network", {{"reachability", "local"}}},
        // The test clock lies in the past: reminders scheduled against it would pop up at once.
        {"notifications", {{"desktop", false}}},
        {"adNetwork",
         {{"initSeconds", 0.1},
          {"loadLatencySeconds", 0.5},
          {"fillRate", 1.0},
          {"seed", 7},
          {"interstitialSeconds", 5},
          {"interstitialCloseAfterSeconds", 3},
          {"rewardedSeconds", 15}}},
    };

    // The test device's player has been through the tutorial (the testers' switch isSkipTut, so
    // a fresh install starts in the lobby, as the tests of everything after the tutorial want);
    // the tests of a new player's route set it false.
    bool tutorialDone = true;

    void SetUp() override {
        std::filesystem::create_directories(dataDir());
        SetNow({2024, 6, 11, 10, 0, 0});
    }
    void TearDown() override {
        Stop();
        DataLoader::Reset();
        DateTime::SetNowProvider({});
        GameManager::screenManager = nullptr;
    }

    std::string dataDir() const { return dir_ / "data"; }
    std::string storeFile() const { return dataDir() + "/" + SqlitePreferenceStore::kFileName; }
    // Runs at each launch just before the services are made (the device as the app finds it).
    std::function<void()> beforeServices;

    void SetNow(DateTime now) {
        now_ = now;
        DateTime::SetNowProvider([this] { return now_; });
    }

    // Launches the app. `beforeStartUp` may change the game manager's scene values before its
    // start-up runs (as the start-up scene would set them).
    void Start(std::function<void(GameManager&)> beforeStartUp = {},
               const Catalogue& catalogue = ShippedCatalogue()) {
        Stop();
        DataLoader::Reset();
        GUIManager::isPause = false;
        GUIManager::formLast = FormUI::None;
        Application::SetHeadless(true);  // sound goes to the null device
        WriteFile(dataDir() + "/settings.json", settings.dump());
        if (beforeServices) beforeServices();
        PlatformOptions options;
        options.dataDirOption = dataDir();
        options.assetsDir = VANTOREL_ASSETS_DIR;
        options.startPrograms = false;
        options.logToFile = false;
        std::string error;
        platform_ = PlatformServices::CreateDesktop(options, &error);
        ASSERT_TRUE(platform_) << error;
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem(std::make_unique<PlatformServicesSystem>(*platform_));
        engine_->BeginConstruction();
        BuildFormMainMenuScene(engine_->activeScene(), catalogue);
        GameManager& manager = *engine_->activeScene().Find("GameManager")->GetComponent<GameManager>();
        manager.isSkipTut = tutorialDone;
        if (beforeStartUp) beforeStartUp(manager);
        engine_->EndConstruction();
        ASSERT_TRUE(GameManager::instance);
    }

    // Quits the app (quit callbacks, then the services close).
    void Stop() {
        engine_.reset();
        platform_.reset();
    }

    Engine& engine() { return *engine_; }
    PlatformServices& platform() { return *platform_; }
    LocalAdNetwork& ads() { return platform_->localAds(); }
    GameManager& gm() { return *GameManager::instance; }
    GameSave& save() { return *DataLoader::gameSave; }
    const AdUnitIds& units() const { return platform_->settings().ads.android; }

    // The record as the store holds it now (what a save has written).
    GameSave Stored() {
        const std::string text =
            platform_ ? platform_->store().GetString(DataLoader::kSaveKey) : StoredText();
        auto read = GameSaveJson::Read(text);
        EXPECT_EQ(read.kind, GameSaveJson::ReadResult::Kind::Record) << text;
        return read.record;
    }

    // Every line of a JSON-lines file in the data folder (flushed first while the app runs), with
    // its keys in the order written.
    std::vector<nlohmann::ordered_json> Lines(const std::string& file) {
        if (platform_) platform_->Flush();
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(dataDir() + "/" + file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    // Every analytics event written so far, in order (name and parameters).
    std::vector<nlohmann::ordered_json> AllEvents() {
        std::vector<nlohmann::ordered_json> events;
        for (nlohmann::ordered_json& line : Lines(JsonLinesAnalytics::kFileName))
            if (line["kind"] == "event") events.push_back(std::move(line));
        return events;
    }
    // The game's events, in order. The ad revenue events ("ad_impression_…") are left out: they
    // come whenever the ad network pays, and their own tests read them with EventsNamed.
    std::vector<nlohmann::ordered_json> Events() {
        std::vector<nlohmann::ordered_json> events;
        for (nlohmann::ordered_json& e : AllEvents())
            if (e["name"].get<std::string>().rfind("ad_impression_", 0) != 0) events.push_back(std::move(e));
        return events;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const nlohmann::ordered_json& e : Events()) names.push_back(e["name"]);
        return names;
    }
    // The events of one name, in order (revenue events included).
    std::vector<nlohmann::ordered_json> EventsNamed(const std::string& name) {
        std::vector<nlohmann::ordered_json> out;
        for (nlohmann::ordered_json& e : AllEvents())
            if (e["name"] == name) out.push_back(std::move(e));
        return out;
    }

  private:
    std::string StoredText() {
        auto store = SqlitePreferenceStore::Open(dataDir() + "/" + SqlitePreferenceStore::kFileName);
        return store ? store->GetString(DataLoader::kSaveKey) : std::string();
    }

    TempDir dir_;
    DateTime now_;
    std::unique_ptr<PlatformServices> platform_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace vantorel::testing
