#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace vantorel {

class Component;
struct RoutineState;

// A routine: a C++20 coroutine started on a host component with StartCoroutine. It runs at once
// up to its first `co_await`, then resumes between frames (after all Updates) when its wait is
// over. Awaiting another Routine runs it to its end first. A routine ends when it returns, when
// it is stopped, when its host is destroyed or when the host's object is deactivated.
// Write routines as member functions or free functions taking their inputs by value; a lambda
// with captures dies before its routine does.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // A routine hands control on without transferring to another frame from inside its awaiters
    // (WebAssembly without tail calls has no such transfer): a child is run from the parent's
    // await, and an ended child leaves its parent as the frame the runner goes on with at once.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent routine, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine from inside another runs it as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    // Runs the child up to its first wait; false (the parent goes on) when it ended there.
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Handle of a started routine; empty when none is running or it could not start.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While };

// Shared state of one started routine (the top frame and every child it awaits).
struct RoutineState {
    uint64_t id = 0;
    ObjectHandle host;
    Routine::Handle top;
    Routine::Handle leaf;  // the innermost frame, which is resumed
    WaitKind wait = WaitKind::None;
    double until = 0;  // GameSeconds: scaled time; RealSeconds: real time since start
    std::function<bool()> predicate;
    uint64_t suspendFrame = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
    bool failed = false;
};

struct WaitForSeconds {
    float seconds;  // game time: stands still under time scale 0
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;  // real time: runs on through a pause
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Resumes at the first frame (after this one) at which the predicate holds; checked once a frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Owns every started routine and resumes them once a frame.
class RoutineRunner {
  public:
    RoutineRunner() = default;
    ~RoutineRunner();

    Coroutine Start(Component* host, Routine routine);
    void Stop(Coroutine handle);
    void StopAll(const Component* host);
    bool IsRunning(Coroutine handle) const;
    // Resumes every routine whose wait is over (frame = this frame's number).
    void ResumeDue(uint64_t frame, double gameTime, double realTime);
    void Clear();
    size_t count() const { return states_.size(); }

    // Set while a routine body runs, so awaitables know the frame they suspend in.
    static uint64_t currentFrame;
    static double currentGameTime;
    static double currentRealTime;

  private:
    void RunUntilSuspended(RoutineState& s);
    void Reap();
    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
};

}  // namespace vantorel
