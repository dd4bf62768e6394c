#include "game/catalogue/LevelsAhead.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Runtime.h"

namespace voxelle {

namespace {
bool TakeOut(std::vector<LevelTemplate>& from, const LevelTemplate& level) {
  const auto at = std::find(from.begin(), from.end(), level);
  if (at == from.end()) return false;
  from.erase(at);
  return true;
}
}  // namespace

void LevelsAhead::Keep(const LevelTemplate& level) {
  if (!level) return;
  std::lock_guard lock(mutex_);
  TakeOut(leaving_, level);
  if (std::find(prepared_.begin(), prepared_.end(), level) == prepared_.end()) prepared_.push_back(level);
}

void LevelsAhead::Prepare(const LevelTemplate& level, bool first) {
  if (!level) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // About to be let go, and wanted again: it stays as it is.
    if (TakeOut(leaving_, level)) prepared_.push_back(level);
    // (Asking the worker's template whether it is built would wait for it.)
    if ((building_ && level == building_) || level.assembled()) return;
    const auto queued = std::find(waiting_.begin(), waiting_.end(), level);
    if (queued != waiting_.end()) {
      if (!first) return;
      waiting_.erase(queued);
    }
    if (first) waiting_.push_front(level);
    else waiting_.push_back(level);
  }
  StartWorker();
  wake_.notify_one();
}

void LevelsAhead::StartWorker() {
  if (worker_.joinable() || noThreads_) return;
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    noThreads_ = true;  // assembled on the frame loop instead, by Step
  }
}

void LevelsAhead::Work() {
  const Runtime::OffThisThread off;  // the templates' colliders join no world
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    LevelTemplate next = waiting_.front();
    waiting_.pop_front();
    // Kept here before it is built, so the last hold on it is never this thread's.
    prepared_.push_back(next);
    building_ = next;
    lock.unlock();
    next.get();
    lock.lock();
    building_ = LevelTemplate();
    // `next` goes out of scope with `prepared_` still holding it.
  }
}

void LevelsAhead::Step() {
  LevelTemplate letGo, next;
  {
    std::lock_guard lock(mutex_);
    // Not in the frames right after an entry, which start the new level.
    if (quietFrames_ > 0) --quietFrames_;
    else if (!leaving_.empty()) {
      letGo = leaving_.back();
      leaving_.pop_back();
    }
    if (noThreads_ && !waiting_.empty()) {
      next = waiting_.front();
      waiting_.pop_front();
      prepared_.push_back(next);
    }
  }
  if (letGo) letGo.Release();
  if (next) next.get();
}

void LevelsAhead::Drop(const LevelTemplate& keep) {
  std::lock_guard lock(mutex_);
  waiting_.clear();
  quietFrames_ = kQuietFrames;
  TakeOut(leaving_, keep);
  // The worker's template stays until it is built: letting go of it would
  // wait for the worker.
  std::vector<LevelTemplate> stay;
  for (const LevelTemplate& t : prepared_) {
    if (building_ && t == building_) stay.push_back(t);
    else if (!(t == keep)) leaving_.push_back(t);
  }
  prepared_ = std::move(stay);
}

void LevelsAhead::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool LevelsAhead::Idle() const {
  std::lock_guard lock(mutex_);
  return waiting_.empty() && !building_;
}

}  // namespace voxelle
