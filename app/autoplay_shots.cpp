/*
 * Takes PNG pictures of an autoplay run by pointing the renderer's screen output at a render
 * texture and turning drawing on just for frames where a picture is due. BeginFrame asks Due
 * whether a moment has come and switches drawing to match; EndFrame switches it off again and
 * writes the texture to disk. Due is a small state machine over game state and game time, moving
 * between lobby and running match, with timers that start over when their condition breaks and
 * flags that stop a moment from being taken twice.
 */
#include "app/autoplay_shots.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "game/combat/player_controller.h"
#include "game/match/game_manager.h"
#include "game/screens/form_base.h"
#include "game/screens/form_game_play.h"
#include "game/screens/gui_manager.h"
#include "game/screens/popup_end_game.h"
#include "game/services/ad_screen.h"
#include "game/services/ads_manager.h"

namespace vantorel {

namespace {

constexpr double kLobbySettle = 1.0;  // the lobby's widgets have slid in
constexpr double kStartAt = 1.0;      // the first second: the field round the player
constexpr double kPlayAt = 8.0;       // fighters spread out, tags and throws about
constexpr double kReviveAt = 2.0;     // the offer pops up 1.5 s after the fall
constexpr double kResultsAt = 0.7;    // the results popup has slid in (the pilot reads for 0.8 s)

// The index is the Moment's numeric value, so this list must keep the enum's order, with Start
// last in both.
const char* Name(int moment) {
    static const char* const names[] = {"", "lobby", "play", "revive", "results", "start"};
    return names[moment];
}

}  // namespace

AutoplayShots::AutoplayShots(std::string dir, RenderSystem& renderer, int width, int height)
    : dir_(std::move(dir)), renderer_(renderer), target_(std::make_unique<RenderTexture>(width, height, 24)) {
    renderer_.SetScreenTarget(target_.get());
    renderer_.drawing = false;
}

// The renderer holds a bare pointer to target_, which is destroyed right after this body, so it is
// detached here first.
AutoplayShots::~AutoplayShots() {
    renderer_.SetScreenTarget(nullptr);
}

// Marks a moment as taken while returning it, so call it once a frame and use the result. One call
// gives at most one moment; a second one due in the same frame keeps its flag clear for a later
// call.
AutoplayShots::Moment AutoplayShots::Due() {
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    if (!gm || !gui) return Moment::None;
    const double now = Time::timeAsDouble();
    const PlayerController* player = gui->playerInstance.get();
    const AdScreen* ad = AdsManager::Ins ? AdsManager::Ins->GetComponent<AdScreen>() : nullptr;
    const bool adShown = ad && ad->obj_FullScreen && ad->obj_FullScreen->activeInHierarchy();
    if (gm->isGameRunning && !running_) {
        running_ = true;
        tutorial_ = gui->formCurrent && gui->formCurrent->idForm == FormUI::FormTutorial;
        if (!tutorial_) ++match_;
        playSince_ = now;
        // A negative time means the timer is not running, which leaves 0 usable as a start.
        downSince_ = endedSince_ = -1;
        startTaken_ = playTaken_ = reviveTaken_ = resultsTaken_ = false;
    }
    if (running_) {
        if (gm->isGameEnded) {
            // The results count from the moment their popup is on screen with no ad over it.
            const Popup_EndGame* results = gui->popup_EndGame.get();
            const bool shown = results && results->gameObject()->activeInHierarchy() && !adShown;
            if (!shown)
                endedSince_ = -1;
            else if (endedSince_ < 0)
                endedSince_ = now;
            if (!resultsTaken_ && endedSince_ >= 0 && now - endedSince_ >= kResultsAt) {
                resultsTaken_ = true;
                // The lobby flag is cleared along with the end of the match, so the next lobby
                // gets a picture of its own.
                running_ = false;
                lobbySince_ = -1;
                lobbyTaken_ = false;
                return Moment::Results;
            }
            return Moment::None;
        }
        // Being down does not hold back the checks below: a player who falls 7 s into play and
        // stays down still gets the play picture at 8 s, then the revive one at 9 s.
        if (player && player->Hp <= 0) {
            if (downSince_ < 0) downSince_ = now;
            if (!reviveTaken_ && now - downSince_ >= kReviveAt) {
                reviveTaken_ = true;
                return Moment::Revive;
            }
        } else {
            downSince_ = -1;
        }
        if (!startTaken_ && now - playSince_ >= kStartAt) {
            startTaken_ = true;
            return Moment::Start;
        }
        if (!playTaken_ && now - playSince_ >= kPlayAt) {
            playTaken_ = true;
            return Moment::Play;
        }
        return Moment::None;
    }
    const FormGamePlay* form = gui->formGamePlay.get();
    bool popupShown = false;
    if (const Canvas* popups = gui->popupCanvas)
        for (const Transform* child : popups->transform()->children())
            popupShown = popupShown || child->gameObject()->activeSelf();
    const bool lobby = form && gui->formCurrent.get() == form && form->gameObject()->activeInHierarchy() &&
                       !adShown && !popupShown;
    // A popup, an ad or another form restarts the wait, so the lobby must stay uncovered for the
    // whole settling second.
    if (!lobby) {
        lobbySince_ = -1;
        return Moment::None;
    }
    if (lobbySince_ < 0) lobbySince_ = now;
    if (!lobbyTaken_ && now - lobbySince_ >= kLobbySettle) {
        lobbyTaken_ = true;
        return Moment::Lobby;
    }
    return Moment::None;
}

// The tutorial's finish line leads into the first match without results: its pictures end there.
void AutoplayShots::OnSceneLoaded(Scene& /*scene*/) {
    if (running_ && tutorial_) running_ = false;
}

void AutoplayShots::BeginFrame() {
    pending_ = Due();
    renderer_.drawing = pending_ != Moment::None;
}

void AutoplayShots::EndFrame() {
    if (pending_ == Moment::None) return;
    const int moment = static_cast<int>(pending_);
    pending_ = Moment::None;
    renderer_.drawing = false;
    // Lobby pictures belong to the match that follows.
    const int number = moment == static_cast<int>(Moment::Lobby) ? match_ + 1 : match_;
    // match_ goes up when a match starts, so the first lobby sees 0 and is filed under match1, as
    // is the play picture that follows. tutorial_ keeps its value until the next start, hence the
    // separate test for the lobby.
    const std::string path = tutorial_ && moment != static_cast<int>(Moment::Lobby)
                                 ? dir_ + "/tutorial_" + Name(moment) + ".png"
                                 : dir_ + "/match" + std::to_string(number) + "_" + Name(moment) + ".png";
    std::shared_ptr<Texture> picture = target_->ToTexture();
    // A failed write is not tried again, since Due has already marked the moment as taken.
    if (!picture || !picture->WritePNG(path)) {
        Log::Error("Autoplay: the picture {} could not be written", path);
        return;
    }
    ++written_;
    std::printf("picture: %s\n", path.c_str());
}

}  // namespace vantorel
