/*
 * Assembles the GUIManager object in code and stores the parts it makes in the manager's fields.
 * Build makes the host first, then hangs the canvases under it, with sort orders that decide what
 * covers what. The fade overlay and the loading screen share one canvas and come from two helpers;
 * both start inactive, as does the input blocker, until something switches them on. The sound
 * sources sit together on one child object. The manager is returned without its form fields, which
 * the caller sets.
 */
#include "game/screens/gui_manager_prefab.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_alpha.h"
#include "game/presentation/game_assets.h"
#include "game/presentation/sound_library.h"
#include "game/screens/gui_manager.h"
#include "game/screens/loading_pictures.h"
#include "game/screens/touch_to_resume.h"
#include "game/screens/ui_icons.h"
#include "game/screens/ui_kit.h"

namespace vantorel {

namespace {

// Gives each sound its own source on the shared host, so that playing one does not need to swap
// another's clip or volume.
AudioSource* Source(GameObject* host, std::shared_ptr<AudioClip> clip, float volume) {
    auto* source = host->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    return source;
}

// The cover that fades in before a scene change and out when the next form shows: the splash's
// sky with the title. Its group ignores the pointer; the blocker does the blocking.
TweenAlpha* BuildOverlay(Transform* canvas) {
    RectTransform* root = UiKit::Fill(canvas, "FakeLoading");
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    UiKit::Backdrop(root->transform());
    UiKit::Logo(root->transform(), {0.5f, 0.5f}, {0, 260});
    UiKit::Spinner(root->transform(), {0.5f, 0}, {0, 300}, 120);
    auto* fade = root->gameObject()->AddComponent<TweenAlpha>();
    // The ends run from covered to clear, so playing forwards reveals the screen and playing
    // backwards covers it.
    fade->from = 1;  // covering
    fade->to = 0;    // clear
    fade->duration = GUIManagerPrefab::kFadeSeconds;
    fade->ease = Ease::EaseInOut;
    fade->ignoreTimeScale = true;  // a switch made while paused still fades
    // Disabled so that the fade does not start by itself when the object is first activated.
    fade->SetEnabled(false);
    root->gameObject()->SetActive(false);  // the gate shows it
    return fade;
}

void BuildLoadingScreen(GUIManager& gui, Transform* canvas) {
    RectTransform* root = UiKit::Fill(canvas, "Loading");
    Image* veil = UiKit::Backdrop(root->transform());
    // Unlike the fade overlay, the loading screen takes touches itself, so the forms below get
    // none while it is up.
    veil->raycastTarget = true;
    Transform* t = root->transform();
    UiKit::Logo(t, {0.5f, 0.5f}, {0, 690}, 0.62f);
    for (int i = 0; i < LoadingPictures::kCount; ++i) {
        RectTransform* picture = LoadingPictures::Build(t, i, 150);
        // Only the first picture starts visible. They are stored in index order, so a position in
        // obj_ListImageLoading is also the LoadingPictures index. Centred at 150 and 472 high, a
        // picture spans -86 to 386, clear of the tip below.
        picture->gameObject()->SetActive(i == 0);
        gui.obj_ListImageLoading.push_back(picture->gameObject());
    }
    RectTransform* tip = UiKit::Panel(t, "Tip", {0.5f, 0.5f}, {0, -330}, {900, 280});
    Transform* body = tip->transform()->Find("Body");
    UiKit::Picture(body, "Badge", {0, 0.5f}, {34, 0}, {120, 120}, SpriteFactory::Circle(256),
                   UiKit::Hex(0x2F86E0));
    // Centred on the badge: 50 + 88 / 2 and 34 + 120 / 2 both give 94.
    UiKit::Picture(body, "Info", {0, 0.5f}, {50, 0}, {88, 88}, UiIcons::Make(GameIcon::Info, 128));
    Text* text = UiKit::Label(body, "Tip", {0, 0.5f}, {180, 0}, {660, 220}, "", 40, UiKit::Hex(UiKit::kInk),
                              TextAnchor::MiddleLeft);
    text->lineSpacing = 1.1f;
    // The label is built empty and filled later, so the size adapts to the tip's length: up to 40,
    // shrinking to no less than 28 to fit the 660 × 220 box.
    text->bestFit = true;
    text->bestFitMinSize = 28;
    text->bestFitMaxSize = 40;
    gui.txt_Loading = text;
    UiKit::Spinner(t, {0.5f, 0}, {0, 250}, 110);
    root->gameObject()->SetActive(false);
    gui.obj_Loading = root->gameObject();
}

}  // namespace

GUIManager* GUIManagerPrefab::Build() {
    GameObject* host = CreateGameObject("GUIManager");
    auto* gui = host->AddComponent<GUIManager>();
    Transform* t = host->transform();

    Canvas* indicators = UiKit::MakeCanvas("IndicatorCanvas", kIndicatorOrder, t);
    // Name tags are positioned directly in screen pixels, while the player's texts need converting
    // to canvas units first.
    indicators->mode = Canvas::Mode::ScreenPixels;
    gui->indicatorCanvas = indicators;
    gui->playerCanvas = UiKit::MakeCanvas("PlayerCanvas", kPlayerOrder, t);
    gui->popupCanvas = UiKit::MakeCanvas("PopupCanvas", kPopupOrder, t);

    // Over the forms and their popups, under the loading screen: nothing opens it but a paused game.
    Canvas* resume = UiKit::MakeCanvas("TouchToResumeCanvas", kResumeOrder, t);
    gui->obj_TouchToResume = TouchToResume::Build(resume->transform())->gameObject();

    Canvas* loading = UiKit::MakeCanvas("LoadingCanvas", kLoadingOrder, t);
    gui->twn_FakeLoading = BuildOverlay(loading->transform());
    BuildLoadingScreen(*gui, loading->transform());

    Canvas* block = UiKit::MakeCanvas("BlockCanvas", kBlockOrder, t);
    Image* blocker = UiKit::Picture(block->transform(), "BlockInput", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                    SpriteFactory::Solid(), Color(0, 0, 0, 0));
    // Replaces the 10 × 10 size given above, so the blocker covers the whole canvas.
    blocker->rectTransform()->FillParent();
    blocker->raycastTarget = true;  // invisible, but it takes every touch
    // Must start inactive, or it would swallow all input from the first frame.
    blocker->gameObject()->SetActive(false);
    gui->obj_BlockInput = blocker->gameObject();

    GameObject* audio = CreateGameObject("Audio", t);
    gui->audio_Click = Source(audio, SoundSynth::Click(), 0.8f);
    // The countdown's "Go!" (audio_Count) rings out over its ticks (audio_Count2).
    SoundLibrary& sounds = GameAssets::Shared().sounds;
    gui->audio_Count = Source(audio, sounds.Get("countdown_go"), 0.9f);
    gui->audio_Count2 = Source(audio, sounds.Get("countdown_tick"), 1.0f);
    gui->audio_Kill = Source(audio, sounds.Get("kill"), 0.9f);
    gui->audio_Lose = Source(audio, SoundSynth::Sting(), 0.9f);
    gui->audio_Win = Source(audio, SoundSynth::Fanfare(), 0.9f);
    // These two fields hold clips rather than sources, so whoever plays them has to supply the
    // source.
    gui->list_audio_Die = {SoundSynth::Sting()};
    gui->list_audio_DieAI = {SoundSynth::Thud()};
    return gui;
}

}  // namespace vantorel
