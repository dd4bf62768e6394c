#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"

namespace voxelle {

class Behaviour;
class SequenceScheduler;

// One started sequence (and the nested ones it awaits), with its owner and
// what it waits for.
class SequenceRunner {
 public:
  SequenceRunner(SequenceScheduler* scheduler, Behaviour* owner, Sequence root, unsigned long long id);
  SequenceScheduler* scheduler() const { return scheduler_; }

  // Runs until the next wait; returns false once finished or stopped.
  bool Resume();
  void Stop();
  bool Finished() const { return finished_; }
  bool Running() const { return running_; }
  Behaviour* owner() const { return owner_; }
  unsigned long long id() const { return id_; }

  void SetWait(coro::coroutine_handle<> at, WaitKind kind, double until, std::function<bool()> pred,
               long long frame, unsigned long long serial);
  WaitKind waitKind() const { return kind_; }
  bool ReadyForFrame(long long frame, double time) const;
  bool ReadyForEndOfFrame(unsigned long long phaseSerial) const;

 private:
  void Finish();
  SequenceScheduler* scheduler_;
  Behaviour* owner_;
  Sequence root_;
  unsigned long long id_;
  coro::coroutine_handle<> resumeAt_;
  WaitKind kind_ = WaitKind::None;
  double until_ = 0;
  std::function<bool()> pred_;
  long long suspendFrame_ = 0;
  unsigned long long suspendSerial_ = 0;
  bool running_ = false;
  bool stopRequested_ = false;
  bool finished_ = false;
};

// All running sequences of a scene, resumed in start order.
class SequenceScheduler {
 public:
  SequenceScheduler();
  ~SequenceScheduler();

  SequenceId Start(Behaviour* owner, Sequence seq);
  void StopAll(const Behaviour* owner);
  void Stop(SequenceId id);
  void StopEverything();
  // Resumes the sequences waiting for a frame, seconds or a condition.
  void RunFrame(long long frame, double time);
  // Resumes the sequences waiting for the end of the frame.
  void RunEndOfFrame();
  std::size_t ActiveCount() const;
  // Whether any unfinished sequence belongs to an owner the test accepts.
  bool AnyOwnedBy(const std::function<bool(const Behaviour*)>& test) const;

  // Called by the waits from inside a running sequence.
  void Suspend(SequenceRunner* runner, coro::coroutine_handle<> at, WaitKind kind, double seconds,
               std::function<bool()> until);
  void SetClock(long long frame, double time) {
    frame_ = frame;
    time_ = time;
  }

 private:
  void Compact();
  std::vector<std::unique_ptr<SequenceRunner>> runners_;
  unsigned long long nextId_ = 1;
  unsigned long long serial_ = 1;
  long long frame_ = 0;
  double time_ = 0;
  int depth_ = 0;
};

}  // namespace voxelle
