#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantorel {

class Scene;

// A scene load in progress. Completes at the end of a later frame than the one it began in.
class AsyncOperation {
  public:
    explicit AsyncOperation(std::string scene) : sceneName(std::move(scene)) {}
    std::string sceneName;
    bool isDone = false;
    float progress = 0.0f;  // 0 while pending, 1 when done
    // Called once, right after the new scene's objects exist.
    std::function<void()> completed;
};

// Scenes are registered by name with a builder that creates their objects.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static const Builder* FindBuilder(const std::string& name);
    static std::vector<std::string> sceneNames();
    static void ClearRegistry();

    // Begins replacing the active scene; the returned operation is pending from this moment.
    // An unknown name logs an error and returns nullptr (the current scene stays).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene now (start-up, tests); not from inside a frame callback.
    static bool LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static bool isLoadPending();
};

}  // namespace vantorel
