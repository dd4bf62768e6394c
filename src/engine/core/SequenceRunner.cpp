#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace voxelle {

namespace detail {
void SuspendOn(Sequence::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
  SequenceRunner* runner = h.promise().runner;
  if (runner == nullptr) return;  // awaited outside a scheduler: nothing will resume it
  runner->scheduler()->Suspend(runner, h, kind, seconds, std::move(until));
}
}  // namespace detail

SequenceRunner::SequenceRunner(SequenceScheduler* scheduler, Behaviour* owner, Sequence root,
                               unsigned long long id)
    : scheduler_(scheduler), owner_(owner), root_(std::move(root)), id_(id) {
  root_.handle().promise().runner = this;
  resumeAt_ = root_.handle();
}

bool SequenceRunner::Resume() {
  if (finished_) return false;
  kind_ = WaitKind::None;
  running_ = true;
  resumeAt_.resume();
  running_ = false;
  if (root_.Done()) {
    if (auto err = root_.handle().promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        Log::Error(std::string("[Sequence] stopped by an error: ") + e.what());
      } catch (...) {
        Log::Error("[Sequence] stopped by an unknown error");
      }
    }
    Finish();
  } else if (stopRequested_) {
    Finish();
  }
  return !finished_;
}

void SequenceRunner::Stop() {
  if (finished_) return;
  // A sequence that stops itself finishes at its next wait.
  if (running_) {
    stopRequested_ = true;
    return;
  }
  Finish();
}

void SequenceRunner::Finish() {
  finished_ = true;
  pred_ = {};
  root_ = Sequence{};
}

void SequenceRunner::SetWait(coro::coroutine_handle<> at, WaitKind kind, double until, std::function<bool()> pred,
                             long long frame, unsigned long long serial) {
  resumeAt_ = at;
  kind_ = kind;
  until_ = until;
  pred_ = std::move(pred);
  suspendFrame_ = frame;
  suspendSerial_ = serial;
}

bool SequenceRunner::ReadyForFrame(long long frame, double time) const {
  if (finished_ || running_ || frame <= suspendFrame_) return false;
  switch (kind_) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return time + 1e-9 >= until_;
    case WaitKind::Until: return !pred_ || pred_();
    default: return false;
  }
}

bool SequenceRunner::ReadyForEndOfFrame(unsigned long long phaseSerial) const {
  return !finished_ && !running_ && kind_ == WaitKind::EndOfFrame && suspendSerial_ < phaseSerial;
}

SequenceScheduler::SequenceScheduler() = default;
SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceId SequenceScheduler::Start(Behaviour* owner, Sequence seq) {
  if (!seq.Valid()) return {};
  const auto id = nextId_++;
  runners_.push_back(std::make_unique<SequenceRunner>(this, owner, std::move(seq), id));
  SequenceRunner* r = runners_.back().get();
  ++depth_;
  r->Resume();  // the first step runs inside the call that starts it
  --depth_;
  const bool alive = !r->Finished();
  Compact();
  return alive ? SequenceId{id} : SequenceId{};
}

void SequenceScheduler::Suspend(SequenceRunner* runner, coro::coroutine_handle<> at, WaitKind kind, double seconds,
                                std::function<bool()> until) {
  runner->SetWait(at, kind, time_ + seconds, std::move(until), frame_, serial_++);
}

void SequenceScheduler::StopAll(const Behaviour* owner) {
  for (auto& r : runners_)
    if (r->owner() == owner) r->Stop();
  Compact();
}

void SequenceScheduler::Stop(SequenceId id) {
  for (auto& r : runners_)
    if (r->id() == id.value()) r->Stop();
  Compact();
}

void SequenceScheduler::StopEverything() {
  for (auto& r : runners_) r->Stop();
  Compact();
}

void SequenceScheduler::RunFrame(long long frame, double time) {
  SetClock(frame, time);
  ++depth_;
  const std::size_t n = runners_.size();  // sequences started now wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    SequenceRunner* r = runners_[i].get();
    if (r->ReadyForFrame(frame, time)) r->Resume();
  }
  --depth_;
  Compact();
}

void SequenceScheduler::RunEndOfFrame() {
  const auto phase = serial_++;
  ++depth_;
  const std::size_t n = runners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceRunner* r = runners_[i].get();
    if (r->ReadyForEndOfFrame(phase)) r->Resume();
  }
  --depth_;
  Compact();
}

std::size_t SequenceScheduler::ActiveCount() const {
  return std::size_t(std::count_if(runners_.begin(), runners_.end(), [](auto& r) { return !r->Finished(); }));
}

bool SequenceScheduler::AnyOwnedBy(const std::function<bool(const Behaviour*)>& test) const {
  return std::any_of(runners_.begin(), runners_.end(), [&](auto& r) { return !r->Finished() && test(r->owner()); });
}

void SequenceScheduler::Compact() {
  if (depth_ != 0) return;  // never while a phase walks the list
  std::erase_if(runners_, [](const auto& r) { return r->Finished(); });
}

}  // namespace voxelle
