// GUIManager: start-up gate, form switch, loading screen, input blocker, back key, pause, popups.
#include "game/screens/gui_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/timer.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_position.h"
#include "game/common/player_notices.h"
#include "game/common/plugin_extension.h"
#include "game/data/data_loader.h"
#include "game/match/game_manager.h"
#include "game/screens/form_base.h"
#include "game/screens/popup_base.h"
#include "game/screens/popup_dialog.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_open_ad_manager.h"

namespace vantorel {

namespace {

bool HasGamePlayName(std::string_view name) {
    return name.find("GamePlay") != std::string_view::npos;
}

// A uniform draw over `count` that avoids `previous` once: when the first draw repeats it, the
// second draw stands, whatever it is.
int DrawAvoiding(int count, int previous) {
    int id = Random::Range(0, count);
    if (id == previous) id = Random::Range(0, count);
    return id;
}

}  // namespace

bool GUIManager::IsGamePlayForm(FormUI form) {
    return HasGamePlayName(EnumName(form));
}

bool GUIManager::HasGamePlayForm() const {
    return formCurrent && IsGamePlayForm(formCurrent->idForm);
}

void GUIManager::Awake() {
    instance = this;
    GameManager::screenManager = this;  // the game manager asks for the banner while one exists
    // A cleared overlay goes out of the way (nothing to lay out or draw); a fade-in brings it back.
    if (TweenAlpha* fade = twn_FakeLoading.get()) {
        fade->onFinished.AddListener(this, [this] {
            TweenAlpha* tween = twn_FakeLoading.get();
            if (tween && tween->tweenFactor() >= 1.0f) tween->gameObject()->SetActive(false);
        });
    }
}

void GUIManager::FadeOverlayIn() {
    if (!twn_FakeLoading) return;
    twn_FakeLoading->gameObject()->SetActive(true);
    PluginExtension::PlayZToA(twn_FakeLoading.get());
}

void GUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The start-up gate. A freshly loaded arena form is always in its lobby state when this runs (the
// match starts only later, from the form's Show or its Play button), so "a gameplay form in the
// lobby" is "a gameplay form" here.
void GUIManager::Start() {
    isBlockEscape = false;
    isChangeForm = false;
    if (obj_BlockInput) obj_BlockInput->SetActive(false);
    const bool betweenArenas = HasGamePlayForm() && IsGamePlayForm(formLast);
    if (HasGamePlayForm()) isPause = false;
    if (twn_FakeLoading && !betweenArenas) twn_FakeLoading->gameObject()->SetActive(true);
    BlockInput(true);

    if (!formCurrent) {
        Log::Error("GUIManager: the scene has no form to show");
        BlockInput(false);
        return;
    }
    if (GameManager::instance && GameManager::instance->isFirstOpen_FormMainMenu) {
        isOpenForm_NoRemoteConfig = true;
        BlockInput(false);
        formCurrent->Show();
        return;
    }
    StartCoroutine(StartUpRoutine());
    Timer::Schedule(this, kRemoteConfigWait, [this] { isOpenForm_NoRemoteConfig = true; });
}

bool GUIManager::AppOpenAdAvailable() const {
    return AppOpenAdManager::Instance && AppOpenAdManager::Instance->IsAdAvailable();
}

// The two waits are time-outs for answers that may still come: the remote values while their
// fetch is on its way, an app-open ad while its load is. When no answer can come (no address, a
// failed fetch, a failed load) there is nothing to wait for and the form shows at once.
Routine GUIManager::StartUpRoutine() {
    co_await WaitUntil{[this] {
        const AnalyticsManager* analytics = AnalyticsManager::me;
        const bool remote = !analytics || analytics->isRemoteConfigSettled();
        return DataLoader::gameSave && DataLoader::isLoaded && (remote || isOpenForm_NoRemoteConfig);
    }};
    const bool isNew = DataLoader::gameSave->isNew;
    // A build without an app-open unit (or without an ad network) cannot get an ad: no use waiting.
    const bool canLoad = AppOpenAdManager::Instance && AppOpenAdManager::Instance->canLoad();
    if (canLoad && ((DataLoader::AOA_FirstOpen && isNew) || (DataLoader::AOA_SessionStart && !isNew))) {
        Log::Warning("AOA_RemoteConfig ok");
        Timer::Schedule(this, kAppOpenAdWait, [this] {
            Log::Warning("AOA_Doi load AOA lau qua");
            isOpenForm_NoShowAOA = true;
        });
        co_await WaitUntil{[this] {
            return AppOpenAdAvailable() || isOpenForm_NoShowAOA || !AppOpenAdManager::Instance ||
                   !AppOpenAdManager::Instance->isLoadPending();
        }};
        if (AppOpenAdAvailable()) {
            isShowAOAFirstOpen = true;
            Log::Warning("AOA_Goi ham show AOA");
            AppOpenAdManager::Instance->ShowAdIfAvailable();
        }
    }
    BlockInput(false);
    if (formCurrent) formCurrent->Show();
    if (!isShowAOAFirstOpen) {
        co_await WaitUntil{[this] { return AppOpenAdAvailable(); }};
        Log::Warning("AOA_Goi ham show AOA lan 2");
        AppOpenAdManager::Instance->ShowAdIfAvailable();
    }
}

// Three ways to leave a scene:
//   to or from Vazodo Rero: the loading screen, input blocked for 2 s, the load 1 s later;
//   from the tutorial: the overlay fades in (unless the tutorial loads again), 1 s block, the load
//     0.3 s later;
//   otherwise: the overlay fades in (not between arena scenes, not into the tutorial, whose slow
//     fade-out the start-up form has already begun), 1 s block, the load at once.
void GUIManager::ChangeForm(FormUI formNext) {
    if (isChangeForm || async) return;
    const std::string sceneName(EnumName(formNext));
    if (sceneName.empty() || formNext == FormUI::None || !SceneManager::HasScene(sceneName)) {
        // The switch stays free, so the player is never stranded by a scene that does not exist.
        Log::Error("GUIManager: the form {} ({}) has no scene; staying on {}", sceneName,
                   static_cast<int>(formNext),
                   formCurrent ? EnumName(formCurrent->idForm) : std::string_view("this scene"));
        return;
    }
    isChangeForm = true;
    const FormUI current = formCurrent ? formCurrent->idForm : FormUI::None;
    formLast = current;
    if (formNext == FormUI::FormZombieCity || current == FormUI::FormZombieCity) {
        isPause = false;
        OpenLoading();
        BlockInput(2.0f);
        Timer::Schedule(this, 1.0f, [this, sceneName] { BeginLoad(sceneName); });
    } else if (current == FormUI::FormTutorial) {
        if (formNext != FormUI::FormTutorial) FadeOverlayIn();
        BlockInput(1.0f);
        Timer::Schedule(this, 0.3f, [this, sceneName] { BeginLoad(sceneName); });
    } else {
        if ((!HasGamePlayForm() || !HasGamePlayName(sceneName)) && formNext != FormUI::FormTutorial)
            FadeOverlayIn();
        BlockInput(1.0f);
        BeginLoad(sceneName);
    }
}

void GUIManager::BeginLoad(const std::string& sceneName) {
    async = SceneManager::LoadSceneAsync(sceneName);
    if (async) return;
    // The scene went from the registry after the switch began: undo what the switch showed.
    Log::Error("GUIManager: the scene {} could not be loaded; staying here", sceneName);
    isChangeForm = false;
    if (obj_Loading) obj_Loading->SetActive(false);
    if (twn_FakeLoading && twn_FakeLoading->gameObject()->activeSelf())
        PluginExtension::PlayAToZ(twn_FakeLoading.get());
}

void GUIManager::OpenLoading() {
    if (obj_Loading) obj_Loading->SetActive(true);
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const int tips = static_cast<int>(gm->listContentLoading.size());
    if (tips > 0) {
        gm->idContentLoading = DrawAvoiding(tips, gm->idContentLoading);
        if (txt_Loading) txt_Loading->text = gm->listContentLoading[gm->idContentLoading];
    }
    const int pictures = static_cast<int>(obj_ListImageLoading.size());
    if (pictures > 0) {
        gm->idImageLoading = DrawAvoiding(pictures, gm->idImageLoading);
        for (int i = 0; i < pictures; ++i)
            if (GameObject* picture = obj_ListImageLoading[i].get())
                picture->SetActive(i == gm->idImageLoading);
    }
}

// Every timed block starts its own count-down, and all of them take from the one timeBlock: two
// 1 s blocks begun together end after 0.5 s.
void GUIManager::BlockInput(float second) {
    if (obj_BlockInput) obj_BlockInput->SetActive(true);
    timeBlock = std::max(timeBlock, second);
    StartCoroutine(BlockCountDown());
}

Routine GUIManager::BlockCountDown() {
    for (;;) {
        co_await WaitForSeconds{kBlockStep};
        timeBlock -= kBlockStep;
        if (timeBlock <= 0) {
            timeBlock = 0;
            if (!isBlockInput && obj_BlockInput) obj_BlockInput->SetActive(false);
            co_return;
        }
    }
}

void GUIManager::BlockInput(bool isBlock) {
    isBlockInput = isBlock;
    if ((isBlock || timeBlock <= 0) && obj_BlockInput) obj_BlockInput->SetActive(isBlock);
}

void GUIManager::HideForm(bool isHide, bool includeGold) {
    if (!formCurrent) return;
    auto slide = [isHide](TweenPosition* tween) {
        if (isHide)
            PluginExtension::PlayZToA(tween);
        else
            PluginExtension::PlayAToZ(tween);
    };
    for (const Ref<TweenPosition>& tween : formCurrent->twn_Pos) slide(tween.get());
    if (includeGold && formCurrent->twn_Pos_Gold) slide(formCurrent->twn_Pos_Gold.get());
}

void GUIManager::Update() {
    if (async) return;
    Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    if (Input::GetKeyDown(KeyCode::Escape) && !isBlockEscape &&
        !(obj_BlockInput && obj_BlockInput->activeSelf()))
        CloseTopmostPopupByEscape();
    ShowPlayerNotice();
}

// A notice waits for a form that stays on screen (not the start-up form on its way to the next
// scene), for no app-open ad covering it, for no match under way (a save that fails mid-match is
// told when it ends; the tutorial, a new player's first screen, puts nothing at stake) and for the
// dialog to be free; then the next one shows.
void GUIManager::ShowPlayerNotice() {
    if (!PlayerNotices::HasPending() || isChangeForm || !formCurrent || !formCurrent->isOpened) return;
    if (AppOpenAdManager::Instance && AppOpenAdManager::Instance->isShowingAd) return;
    if (GameManager::instance && GameManager::instance->isGameRunning &&
        formCurrent->idForm != FormUI::FormTutorial)
        return;
    if (popup_Dialog && popup_Dialog->isOpened) return;
    std::optional<PlayerNotices::Notice> notice = PlayerNotices::TakeNext();
    if (notice) ShowPopup_Dialog(notice->title, notice->text, nullptr, false);
}

void GUIManager::CloseTopmostPopupByEscape() {
    if (!popupCanvas) return;
    const std::vector<Transform*>& children = popupCanvas->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* child = (*it)->gameObject();
        PopupBase* popup = child->GetComponent<PopupBase>();
        if (!popup || !child->activeSelf()) continue;
        // Only the topmost popup may react; one that does not allow the back key keeps it.
        if (popup->isCloseByEscape) popup->Close(true);
        return;
    }
}

PopupBase* GUIManager::CreatePopup(std::string_view className) {
    const std::string path = "Popup/" + std::string(className);
    if (!Resources::Exists(path)) {
        Log::Error("GUIManager: no popup prefab at {}", path);
        return nullptr;
    }
    if (!popupCanvas) {
        Log::Error("GUIManager: the scene has no popup canvas for {}", path);
        return nullptr;
    }
    GameObject* root = Instantiate(Resources::Load(path), popupCanvas->transform());
    PopupBase* popup = root ? root->GetComponent<PopupBase>() : nullptr;
    if (!popup) {
        Log::Error("GUIManager: the prefab {} holds no popup", path);
        if (root) Destroy(root);
    }
    return popup;
}

void GUIManager::BringToFront(PopupBase* popup) {
    popup->transform()->SetLocalScale(Vector3(1.0f));
    popup->transform()->SetAsLastSibling();
}

Popup_Dialog* GUIManager::ShowPopup_Dialog(const std::string& title, const std::string& content,
                                           std::function<void()> onOk, bool showCancel) {
    Popup_Dialog* dialog = OpenPopup(popup_Dialog, Popup_Dialog::kClassName);
    if (!dialog) return nullptr;
    dialog->SetUp(title, content, std::move(onOk), showCancel);
    dialog->Show();
    return dialog;
}

void GUIManager::PlayClickSound() {
    if (audio_Click && DataLoader::gameSave && DataLoader::gameSave->isSound) audio_Click->Play();
}

}  // namespace vantorel
