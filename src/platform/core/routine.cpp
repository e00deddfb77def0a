/*
 * Passes control between nested coroutines and records what each one waits for. Awaiting a child
 * makes it the task's leaf and starts it; its end makes the parent the leaf again and resumes it.
 * The wait awaiters only store a condition in the suspended promise, to be read through the leaf.
 */
#include "platform/core/routine.h"

#include <cstdlib>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kelpa {

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine threw: ") + e.what());
  } catch (...) {
    Log::Error("routine threw an unknown exception");
  }
  // An exception never reaches the parent routine: it is logged and the program ends.
  std::abort();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.task) p.task->leaf = p.parent;
    // Returning the handle resumes the parent without growing the stack.
    return p.parent;
  }
  // The outermost routine has ended; control goes back to whoever resumed it, and the frame stays
  // until its owner destroys it.
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.parent = parent;
  child.task = parent.promise().task;
  if (child.task) child.task->leaf = handle_;
  return handle_;
}

RoutineTask::~RoutineTask() {
  // Destroying the root frame destroys the Routine objects inside it, which free the nested
  // frames, so leaf must not be destroyed too.
  if (root) root.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = std::move(state);
  if (h.promise().task) h.promise().task->leaf = h;
}

namespace {
WaitAwaiter Make(WaitKind kind, double until) {
  WaitAwaiter a;
  a.state.kind = kind;
  a.state.until = until;
  // A wait made in frame 10 cannot end before frame 11, even for zero seconds.
  a.state.minFrame = Time::frameCount() + 1;
  return a;
}
}  // namespace

WaitAwaiter WaitForSeconds(float seconds) {
  return Make(WaitKind::GameTime, Time::timeAsDouble() + seconds);
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return Make(WaitKind::RealTime, Time::realtimeSinceStartupAsDouble() + seconds);
}

WaitAwaiter NextFrame() {
  return Make(WaitKind::NextFrame, 0);
}

WaitAwaiter EndOfFrame() {
  WaitAwaiter a = Make(WaitKind::EndOfFrame, 0);
  // Yielded before this frame's end-of-frame pass: resume in it; yielded during it: the next one.
  Engine* e = Engine::Current();
  a.state.minFrame = Time::frameCount() + ((e && e->InEndOfFrame()) ? 1 : 0);
  return a;
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitAwaiter a = Make(WaitKind::Predicate, 0);
  a.state.predicate = std::move(predicate);
  return a;
}

}  // namespace kelpa
