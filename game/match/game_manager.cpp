// GameManager: creation, start-up, the run clocks, quit, gold, the banner and screenshots.
#include "game/match/game_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "game/common/date_time.h"
#include "game/common/platform_access.h"
#include "game/data/data_loader.h"
#include "game/data/save_notices.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "platform/device.h"
#include "platform/platform_services.h"

namespace vantorel {

namespace {
constexpr int kCheatGold = 99999;
constexpr float kOfferTimeReturning = 100;  // a returning player may see the skin offer 20 s sooner

int AddClamped(int a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}
}  // namespace

GameManager::GameManager(Catalogue content) : catalogue(std::move(content)) {}

void GameManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    const RuntimePlatform platform = Application::platform();
    isIOS = platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer;
}

void GameManager::OnEnable() {
    if (instance != this || startedUp_) return;
    startedUp_ = true;
    StartUp();
}

void GameManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (DataLoader::services().catalogue == &catalogue) DataLoader::services().catalogue = nullptr;
}

// What the start-up load calls, in its order: the analytics start report and user properties, then
// the ads manager's start. Each looks its singleton up when called, so a missing one is skipped
// (a missing analytics manager shows as a failed user-property call in the log).
void GameManager::FillDataLoaderServices() {
    DataLoaderServices s;
    s.catalogue = &catalogue;
    s.deviceUniqueIdentifier = [] {
        PlatformServices* platform = CurrentPlatform();
        return platform ? platform->device().deviceUniqueIdentifier() : std::string();
    };
    s.post_event_start_session = [](int playTime, int idMaterial, const std::string& weapon, int idSkin) {
        if (AnalyticsManager::me)
            AnalyticsManager::me->post_event_start_session(playTime, idMaterial, weapon, idSkin);
    };
    s.OnSetUserProperty = [] { return AnalyticsManager::me && AnalyticsManager::me->OnSetUserProperty(); };
    s.OnStart = [] {
        if (AdsManager::Ins) AdsManager::Ins->OnStart();
    };
    s.onSaveFailed = [] { SaveNotices::PostSaveFailed(SaveNotices::Current()); };
    DataLoader::SetServices(std::move(s));
}

void GameManager::StartUp() {
    Application::SetTargetFrameRate(frameRate);  // the window swaps without waiting for the display
    timeEarning_Base = 0;
    timeAOA = 30;
    isCheckedEarning = false;
    isFirstOpen_FormMainMenu = false;
    isShowBanner = false;
    isDayZ_Playing = false;

    FillDataLoaderServices();
    DataLoader::LoadData();
    SaveNotices::PostAtStart(SaveNotices::Current());
    GameSave& save = *DataLoader::gameSave;

    if (save.isNew) {
        if (isCheatGold) save.gold = kCheatGold;
        timeOffer = 0;
        save.isNew = false;
    } else {
        // The figures of the previous run, which ended with the last save.
        if (AnalyticsManager::me)
            AnalyticsManager::me->post_event_end_session(save.playTime, save.idMaterial,
                                                         listWeapon[save.idWeapon].nameWeapon, save.idSkin,
                                                         save.rank, save.gold, save.playTime_Session);
        save.playTime_Session = 0;
        timeOffer = kOfferTimeReturning;
    }
    timeEarning_Playing = 0;
    StartCoroutine(OneSecondClock());
    CheckBanner();

    // The test switches; what they change is written by the next save of any part of the game.
    if (idSurvival_Map != -1) {
        if (idSurvival_Map >= 0 && idSurvival_Map < static_cast<int>(listMap.size()) && save.gameMode &&
            save.gameMode->size() > 1)
            (*save.gameMode)[1].idMap = idSurvival_Map;
        else
            Log::Warning("GameManager: idSurvival_Map {} is not a map of the catalogue; ignored",
                         idSurvival_Map);
    }
    if (isSkipTut) {
        save.isTutCompleted = true;
        // Skipping stands in for the tutorial's end, which starts the Vazodo Rero countdown; a
        // record without that time would never see the mode open by itself.
        if (!DateTime::Parse(save.timeCompletedTutorial))
            save.timeCompletedTutorial = DateTime::Now().ToText();
    }
    if (idZombieCity_Boss >= 0) {
        const int64_t day = int64_t{MAX_DAY} * (int64_t{idZombieCity_Boss} + 1) - 1;
        if (day < catalogue.DayCount()) {
            save.zombie_level = static_cast<int>(day);
            save.zombie_level_old = static_cast<int>(day);
        } else {
            Log::Warning("GameManager: idZombieCity_Boss {} is past the last Vazodo Rero stage; ignored",
                         idZombieCity_Boss);
        }
    }
    for (size_t i = 0; i < listCharSkin.size(); ++i) {
        if (listCharSkin[i].type == CharSkin_Type::Set) {
            idMaxCharSkin_NoSet = static_cast<int>(i);
            break;
        }
    }
    DontDestroyOnLoad(gameObject());
}

// Counts real seconds, so it runs on while the game is paused. Each second is counted from the
// start of the clock rather than from the frame that ended the last wait, so the count does not
// fall behind over a long run.
Routine GameManager::OneSecondClock() {
    double next = Time::realtimeSinceStartupAsDouble() + 1.0;
    for (;;) {
        const double wait = next - Time::realtimeSinceStartupAsDouble();
        co_await WaitForSecondsRealtime{static_cast<float>(std::max(0.0, wait))};
        next += 1.0;
        timeAOA = AddClamped(timeAOA, 1);
        timeEarning_Playing = AddClamped(timeEarning_Playing, 1);
        if (const std::shared_ptr<GameSave>& save = DataLoader::gameSave) {
            save->timeOffer = AddClamped(save->timeOffer, 1);
            save->secondsPlayed = AddClamped(save->secondsPlayed, 1);
        }
    }
}

// Game time: the skin offer's clock stands still while the game is paused.
void GameManager::Update() {
    if (instance == this) timeOffer += Time::deltaTime();
}

void GameManager::OnApplicationQuit() {
    // Before the load has run there is no player's record to write (a default one must never
    // replace it).
    if (instance != this || !DataLoader::isLoaded || !DataLoader::gameSave) return;
    DataLoader::gameSave->timeQuit = DateTime::Now().ToText();
    DataLoader::SaveGame();
}

void GameManager::ChangeGold(int amount, const std::string& nameEvent, bool isAnalytics) {
    if (amount == 0) return;
    const std::shared_ptr<GameSave>& save = DataLoader::gameSave;
    if (!save) {
        Log::Error("GameManager: gold change of {} ({}) before the save record exists; ignored", amount,
                   nameEvent);
        return;
    }
    save->gold = AddClamped(save->gold, amount);
    if (isAnalytics && AnalyticsManager::me) {
        if (amount < 0)
            AnalyticsManager::me->post_event_eco_gold_spent(AddClamped(0, -int64_t{amount}), nameEvent);
        else
            AnalyticsManager::me->post_event_eco_gold_earned(amount, nameEvent);
    }
    DataLoader::SaveGame();
}

void GameManager::CheckBanner() {
    if (!screenManager || !DataLoader::gameSave) return;
    if (!isShowBanner && AdsManager::Ins) AdsManager::Ins->ShowBanner();
    isShowBanner = true;
    Log::Warning("Hiển thị Banner");
}

void GameManager::AddTextureOnList(std::shared_ptr<Texture> texture) {
    if (!texture) return;  // a capture that failed is not kept
    if (ds.size() > 2) ds.erase(ds.begin());
    ds.push_back(std::move(texture));
}

}  // namespace vantorel
