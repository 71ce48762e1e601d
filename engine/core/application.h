#pragma once

#include <functional>
#include <string>

namespace vantorel {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

// Facts about the running app and the request to quit.
class Application {
  public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);  // a test or a port may pose as a phone
    static std::string platformName();
    static const std::string& version();     // app version, e.g. "0.1.0"
    static const std::string& identifier();  // bundle identifier
    // Frames per second the window aims for; -1 lets the front end choose (60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    // Asks the frame loop to stop after this frame; components get OnApplicationQuit.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
    // Folder for the player's data; set by the front end at start.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);
};

// Size of the screen (window drawable) in pixels.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);  // the window and headless runs set it
    static void SetDpi(float dpi);
};

}  // namespace vantorel
