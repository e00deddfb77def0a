#pragma once
// Timed sequences as C++20 coroutines. A routine is started on a component (Component::StartCoroutine),
// runs at once up to its first wait, and is resumed by the engine's frame loop:
//   co_await WaitForSeconds(s)          game (scaled) time; stands still at time scale 0
//   co_await WaitForSecondsRealtime(s)  real time
//   co_await NextFrame()                after the next frame's Update
//   co_await EndOfFrame()               after this frame's drawing
//   co_await WaitUntil(pred)            after Update, the first frame the predicate holds
//   co_await OtherRoutine()             runs a nested routine to its end
// Every wait but EndOfFrame lasts at least until the next frame. A routine ends with its component,
// and when its object is deactivated.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace kelpa {

struct RoutineTask;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Predicate };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;      // for time waits
  int64_t minFrame = 0;  // earliest frame in which the routine may resume
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitState wait;
    Handle parent;
    RoutineTask* task = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// One running routine as the scheduler keeps it.
struct RoutineTask {
  uint64_t ownerId = 0;  // component that runs it
  Routine::Handle root;  // owned
  Routine::Handle leaf;  // innermost routine, the one waiting
  bool done = false;
  bool cancelled = false;
  ~RoutineTask();
};

// Awaiters. Each records its wait in the awaiting routine's promise.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace kelpa
