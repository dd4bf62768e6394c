#pragma once
// Timed sequences: C++20 coroutines that run across frames, owned by a
// behaviour. A sequence body `co_await`s one of the waits below or another
// sequence (which then runs inline as part of it).
#include "engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <utility>

namespace voxelle {

class Behaviour;
class SequenceRunner;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    coro::coroutine_handle<> continuation;  // the sequence awaiting this one
    SequenceRunner* runner = nullptr;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : coro::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return bool(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // Awaiting a sequence runs it as a nested step of the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().continuation = parent;
      child.promise().runner = parent.promise().runner;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a suspended sequence is waiting for.
enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until };

namespace detail {
void SuspendOn(Sequence::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
}

// Resume on the next frame (after the frame ticks).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Resume on the first frame at least `seconds` of game time later.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::SuspendOn(h, WaitKind::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};

// Resume at the end of the current frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Resume on the first frame (checked after the frame ticks) where `done` is true.
struct WaitUntil {
  std::function<bool()> done;
  bool await_ready() const { return done && done(); }
  void await_suspend(Sequence::Handle h) const { detail::SuspendOn(h, WaitKind::Until, 0, done); }
  void await_resume() const noexcept {}
};

// A handle to a started sequence, for StopCoroutine.
class SequenceId {
 public:
  SequenceId() = default;
  explicit SequenceId(unsigned long long v) : value_(v) {}
  unsigned long long value() const { return value_; }
  explicit operator bool() const { return value_ != 0; }
  bool operator==(const SequenceId&) const = default;

 private:
  unsigned long long value_ = 0;
};

}  // namespace voxelle
