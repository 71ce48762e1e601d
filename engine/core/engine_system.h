#pragma once

namespace vantorel {

class Scene;

// A part of the engine that the frame loop calls at its fixed points (input, physics, navigation,
// animation, tweens, rendering). Systems of one hook run by ascending order().
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}                   // before any callback: input is read here
    virtual void FixedStep(float /*dt*/) {}        // after each FixedUpdate pass: bodies, triggers
    virtual void AfterUpdate(float /*dt*/) {}      // after Update and routines: navigation
    virtual void AfterLateUpdate(float /*dt*/) {}  // after LateUpdate: animation, then tweens
    virtual void Render() {}
    // Whether this system will draw the frame under way (asked after every BeginFrame).
    virtual bool DrawsFrame() const { return false; }
    virtual void EndFrame() {}                          // after destroys and scene loads
    virtual void OnSceneLoaded(Scene& /*scene*/) {}     // the scene's builder has run
    virtual void OnSceneUnloading(Scene& /*scene*/) {}  // before its objects are destroyed
};

}  // namespace vantorel
