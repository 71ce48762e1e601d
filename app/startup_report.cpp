#include "app/startup_report.h"

#include <time.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/tween_alpha.h"
#include "game/match/game_manager.h"
#include "game/screens/form_base.h"
#include "game/screens/form_game_play.h"
#include "game/screens/form_main_menu.h"
#include "game/screens/gui_manager.h"

namespace vantorel {

namespace {

std::vector<StartupReport::Step>& Steps() {
    static std::vector<StartupReport::Step> steps;
    return steps;
}

// Seconds since boot at which this process was executed, from /proc/self/stat (its 22nd field,
// in clock ticks); negative when it cannot be read.
double ExecSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The fields after the command: state is the 3rd of the line, the start time the 22nd.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1;
}

double BootClock() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool IsPlayScreen(const GUIManager& gui) {
    const FormBase* form = gui.formCurrent;
    if (!form || !form->isOpened) return false;
    if (form->idForm == FormUI::FormTutorial)
        return GameManager::instance && GameManager::instance->isGameRunning;
    const FormGamePlay* lobby = gui.formGamePlay;
    return lobby && lobby == form;
}

}  // namespace

double StartupReport::SinceExec() {
#ifdef __EMSCRIPTEN__
    // A page's start is its navigation: the page's clock counts from it, download included.
    return emscripten_get_now() / 1000.0;
#else
    static const double exec = [] {
        const double e = ExecSinceBoot();
        return e >= 0 ? e : BootClock();
    }();
    return BootClock() - exec;
#endif
}

void StartupReport::Mark(const std::string& step) {
    Steps().push_back({step, SinceExec()});
}

void StartupReport::OnSceneLoaded(Scene& scene) {
    if (reported_) return;
    // The start-up scene is built before its gate opens; a scene built after that is the one the
    // gate routed to.
    std::string step = gateOpen_ ? scene.name() : std::string("start-up");
    step.append(" scene");
    Mark(step);
}

void StartupReport::EndFrame() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    if (!gateOpen_ && gui->formMainMenu && gui->formMainMenu->isOpened) {
        gateOpen_ = true;
        Mark("gate");
    }
    if (!reported_ && gateOpen_ && IsPlayScreen(*gui)) {
        reported_ = true;
        screen_ = std::string(EnumName(gui->formCurrent->idForm));
        Mark("first frame");
        Log::Info("{}", Line(screen_, Steps()));
    }
    if (reported_ && !overlayReported_) {
        const TweenAlpha* fade = gui->twn_FakeLoading;
        if (!fade || !fade->gameObject()->activeSelf()) {
            overlayReported_ = true;
            Log::Info("Start-up: the overlay over {} cleared {:.2f} s after exec", screen_, SinceExec());
        }
    }
}

std::string StartupReport::Line(const std::string& screen, const std::vector<Step>& steps) {
    auto seconds = [](double s) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", s);
        return std::string(buffer);
    };
    std::string out = "Start-up: ";
    out.append(screen).append(" on screen");
    if (steps.empty()) return out;
    out.append(" ").append(seconds(steps.back().at)).append(" s after exec (");
    double last = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i) out += ", ";
        out += steps[i].name;
        out += ' ';
        out += seconds(steps[i].at - last);
        last = steps[i].at;
    }
    return out + ")";
}

}  // namespace vantorel
