/*
 * Keeps process-wide facts about the app and its screen in one AppState, which the static methods
 * of Application and Screen read and write through app(). Nothing is detected here: platform,
 * headless flag, paths and size hold their defaults until a setter is called, so set them before
 * the code that reads them. Quit only raises a flag, which stays up until ResetQuit.
 */
#include "engine/core/application.h"

namespace vantorel {

namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = VANTOREL_VERSION;
    std::string identifier = VANTOREL_APP_IDENTIFIER;
    int targetFrameRate = -1;
    bool headless = false;
    bool quit = false;
    std::string dataPath;
    std::string cachePath;
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};
// A local static is built on first use, so even code that runs during static initialisation finds
// it ready.
AppState& app() {
    static AppState s;
    return s;
}
}  // namespace

RuntimePlatform Application::platform() {
    return app().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    app().platform = p;
}
std::string Application::platformName() {
    // With no default case, compilers can warn when a new platform is not handled; the return
    // after the switch catches values outside the enum.
    switch (app().platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
    }
    return "Unknown";
}
const std::string& Application::version() {
    return app().version;
}
const std::string& Application::identifier() {
    return app().identifier;
}
int Application::targetFrameRate() {
    return app().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    app().targetFrameRate = fps;
}
bool Application::isHeadless() {
    return app().headless;
}
void Application::SetHeadless(bool headless) {
    app().headless = headless;
}
void Application::Quit() {
    app().quit = true;
}
bool Application::quitRequested() {
    return app().quit;
}
void Application::ResetQuit() {
    app().quit = false;
}
// The reference is to the stored string itself, so a later SetPersistentDataPath changes what its
// holder sees; copy it to keep the old value.
const std::string& Application::persistentDataPath() {
    return app().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    app().dataPath = std::move(path);
}
const std::string& Application::temporaryCachePath() {
    return app().cachePath;
}
void Application::SetTemporaryCachePath(std::string path) {
    app().cachePath = std::move(path);
}

int Screen::width() {
    return app().width;
}
int Screen::height() {
    return app().height;
}
float Screen::dpi() {
    return app().dpi;
}
void Screen::SetSize(int width, int height) {
    // Sizes are held to at least 1, so a 0 by 0 window becomes 1 by 1 and code dividing by width
    // or height does not meet zero.
    app().width = width > 0 ? width : 1;
    app().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) {
    app().dpi = dpi;
}

}  // namespace vantorel
