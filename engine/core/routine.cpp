/*
 * Runs coroutines across frames for host components. Start takes over a Routine's frame and runs
 * it to its first wait; the awaitables then record in the shared RoutineState what is awaited.
 * ResumeDue tests that record once per pass and resumes the innermost frame, which hands control
 * back to its parent when it ends. Stopping only sets a flag: frames are destroyed in Reap, which
 * leaves a running routine alone and is held back while ResumeDue walks the list.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace vantorel {

uint64_t RoutineRunner::currentFrame = 0;
double RoutineRunner::currentGameTime = 0;
double RoutineRunner::currentRealTime = 0;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child shares the parent's root and becomes the leaf, then runs nested inside this call. True
// keeps the parent suspended. When the child ends at once, its FinalAwaiter has already made the
// parent the leaf again, so returning false simply lets the parent go on.
bool Routine::await_suspend(Handle parent) noexcept {
    RoutineState* root = parent.promise().root;
    handle_.promise().root = root;
    handle_.promise().continuation = parent;
    if (root) root->leaf = handle_;
    handle_.resume();
    if (!handle_.done()) return true;
    // Ended at once: the parent goes on now, unless the child failed (the routine is over).
    return root && root->failed;
}

// The ended frame stays suspended here, so done() can still be asked and its owner destroys it.
// After a failure the leaf is not handed back: the root is marked done even from a nested child,
// and the awaiting parents never resume.
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState* root = p.root;
    if (p.continuation && root && !root->failed) {
        root->leaf = Handle::from_address(p.continuation.address());
        return;
    }
    if (root && !p.continuation) root->done = true;
    if (root && root->failed) root->done = true;
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing the current exception is what gives access to its type; nothing escapes to
    // whoever resumed the frame.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an error: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown error");
    }
    if (root) root->failed = true;
}

static RoutineState* StateOf(Routine::Handle h) {
    return h.promise().root;
}

// Clears any earlier predicate, so WaitUntil and WaitWhile must store theirs after this call. The
// recorded frame makes ResumeDue pass the routine over until a later frame.
static void Suspend(Routine::Handle h, WaitKind kind) {
    if (RoutineState* s = StateOf(h)) {
        s->wait = kind;
        s->suspendFrame = RoutineRunner::currentFrame;
        s->predicate = nullptr;
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::GameSeconds);
    // A wait of 0.5 begun at game time 10 is due from 10.5.
    if (RoutineState* s = StateOf(h)) s->until = RoutineRunner::currentGameTime + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealSeconds);
    if (RoutineState* s = StateOf(h)) s->until = RoutineRunner::currentRealTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    if (RoutineState* s = StateOf(h)) s->predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::While);
    if (RoutineState* s = StateOf(h)) s->predicate = std::move(predicate);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::NextFrame);
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

// Stops when the leaf is waiting, or when it ended without naming another leaf, which means the
// top frame returned or the routine failed. The running flag keeps Reap from destroying the frame
// if the body stops itself.
void RoutineRunner::RunUntilSuspended(RoutineState& s) {
    s.running = true;
    s.wait = WaitKind::None;
    for (;;) {
        Routine::Handle leaf = s.leaf;
        leaf.resume();
        // A child that ended has made its parent the leaf: the parent goes on in the same pass.
        if (!leaf.done() || s.leaf == leaf) break;
    }
    s.running = false;
}

Coroutine RoutineRunner::Start(Component* host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->host = host ? static_cast<const Object*>(host)->handle() : ObjectHandle{};
    state->top = h;
    state->leaf = h;
    h.promise().root = state.get();
    // The state lives on the heap, so this reference holds even if the body starts more routines
    // and states_ reallocates.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    RunUntilSuspended(s);
    Coroutine handle{s.id};
    if (!resuming_) Reap();
    // A routine that ended or was stopped before its first wait yields an empty handle.
    return IsRunning(handle) ? handle : Coroutine{};
}

void RoutineRunner::Stop(Coroutine handle) {
    if (!handle) return;
    for (auto& s : states_)
        if (s->id == handle.id) s->stopped = true;
    if (!resuming_) Reap();
}

// The host must not be null here, although Start accepts a null one.
void RoutineRunner::StopAll(const Component* host) {
    ObjectHandle h = static_cast<const Object*>(host)->handle();
    bool any = false;
    for (auto& s : states_)
        if (s->host == h && !s->stopped) {
            s->stopped = true;
            any = true;
        }
    if (any && !resuming_) Reap();
}

bool RoutineRunner::IsRunning(Coroutine handle) const {
    if (!handle) return false;
    for (auto& s : states_)
        if (s->id == handle.id) return !s->stopped && !s->done;
    return false;
}

void RoutineRunner::ResumeDue(uint64_t frame, double gameTime, double realTime) {
    currentFrame = frame;
    currentGameTime = gameTime;
    currentRealTime = realTime;
    resuming_ = true;
    // Routines started during this pass are appended and have suspendFrame == frame, so they
    // wait for the next frame like every other routine.
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.done || s.running || s.suspendFrame >= frame) continue;
        bool due = false;
        switch (s.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::GameSeconds:
                // The tolerance keeps rounding in summed frame times from costing a whole extra
                // frame: with until at 10.5, a time of 10.4999999999 already counts.
                due = gameTime >= s.until - 1e-9;
                break;
            case WaitKind::RealSeconds:
                due = realTime >= s.until - 1e-9;
                break;
            case WaitKind::Until:
                due = !s.predicate || s.predicate();
                break;
            case WaitKind::While:
                due = !s.predicate || !s.predicate();
                break;
        }
        // The predicate may have stopped this very routine.
        if (due && !s.stopped) RunUntilSuspended(*states_[i]);
    }
    resuming_ = false;
    Reap();
}

void RoutineRunner::Reap() {
    // Destroying a frame runs destructors of its locals, which may stop other routines; collect
    // first, then destroy outside the vector.
    std::vector<std::unique_ptr<RoutineState>> dead;
    for (auto& s : states_)
        if ((s->stopped || s->done) && !s->running) dead.push_back(std::move(s));
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return !s; });
    // Destroying the top frame is enough, as awaited children are owned by Routine objects inside
    // their parents' frames.
    for (auto& s : dead)
        if (s->top) s->top.destroy();
}

// A routine that calls this from its own body is only marked, and goes at a later Reap.
void RoutineRunner::Clear() {
    for (auto& s : states_) s->stopped = true;
    bool wasResuming = resuming_;
    resuming_ = false;
    Reap();
    resuming_ = wasResuming;
}

}  // namespace vantorel
