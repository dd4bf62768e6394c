#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "game/catalogue/World.h"

namespace voxelle {

// Assembles level templates before they are entered (the level the player
// picked while the fade runs, the world map's marked level and its
// neighbours, the level an exit leads to), on a worker thread, so entering a level is a clone.
// Where there are no threads (the browser) one template is assembled per
// call of Step, on the frame loop.
//
// Templates are only ever let go on the caller's thread: a template's
// objects are the scene's kind of objects, and their last owner drops them.
class LevelsAhead {
 public:
  LevelsAhead() = default;
  ~LevelsAhead() { Stop(); }
  // A copy (of a cloned component) starts empty, with no worker yet.
  LevelsAhead(const LevelsAhead&) : LevelsAhead() {}
  LevelsAhead& operator=(const LevelsAhead&) { return *this; }

  // Queues `level` (nothing if it is empty or assembled already). `first`
  // puts it before everything waiting: the player has just picked it.
  void Prepare(const LevelTemplate& level, bool first = false);
  // Holds an assembled template (the level just left) as if prepared here.
  void Keep(const LevelTemplate& level);
  // A level is being entered: forgets what waits (the worker finishes the
  // template it is on) and lets go, over the calls of Step from half a
  // second on, of every template held here except `keep` (a template being
  // assembled right now is let go at a later Drop).
  void Drop(const LevelTemplate& keep);
  // Once a frame: lets go of one template nobody entered, and without a
  // worker assembles the next waiting one. Cheap when there is nothing to do.
  void Step();
  // Waits for the worker to finish its template; what waits is dropped.
  void Stop();

  // For the tests: true once nothing waits and nothing is being assembled.
  bool Idle() const;

 private:
  void StartWorker();
  void Work();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<LevelTemplate> waiting_;
  std::vector<LevelTemplate> prepared_;  // assembled or being assembled
  std::vector<LevelTemplate> leaving_;   // to be let go, one a frame
  static constexpr int kQuietFrames = 30;  // after an entry, before the first is let go
  int quietFrames_ = 0;
  LevelTemplate building_;               // the one the worker is assembling
  bool stopping_ = false;
  bool noThreads_ = false;
  std::thread worker_;
};

}  // namespace voxelle
