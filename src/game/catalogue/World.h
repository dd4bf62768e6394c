#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace voxelle {

// A level's template, either built already or built the first time it is
// used. Start-up reads and checks every level file (so errors show at once
// and the world map knows the counts) but assembles a level only when it is
// played or inspected: assembling all of them cost start-up time and memory.
// Copies share the one template; an empty holder is a level left out.
class LevelTemplate {
 public:
  using Build = std::function<std::shared_ptr<Template>()>;

  LevelTemplate() = default;
  LevelTemplate(std::nullptr_t) {}
  LevelTemplate(std::shared_ptr<Template> built) {
    if (built) {
      state_ = std::make_shared<State>();
      state_->built = std::move(built);
      state_->done = true;
    }
  }
  // `build` runs on first use, and again after a Release; null means the
  // level could not be built (it logged why), and get() then stays null.
  static LevelTemplate Deferred(Build build) {
    LevelTemplate t;
    t.state_ = std::make_shared<State>();
    t.state_->build = std::move(build);
    return t;
  }

  // The template, assembled now if it was not yet; null for an empty holder.
  const std::shared_ptr<Template>& get() const {
    static const std::shared_ptr<Template> kNone;
    if (!state_) return kNone;
    std::lock_guard lock(state_->mutex);
    if (!state_->done) {
      state_->built = state_->build();
      state_->done = true;
    }
    return state_->built;
  }
  // Lets go of an assembled template (its meshes and pictures go with the
  // last clone), to be assembled again on the next use. A template that was
  // handed in built cannot be rebuilt and is kept.
  void Release() const {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    if (!state_->build) return;
    state_->built = nullptr;
    state_->done = false;
  }
  bool assembled() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }

  operator std::shared_ptr<Template>() const { return get(); }
  Template& operator*() const { return *get(); }
  Template* operator->() const { return get().get(); }
  explicit operator bool() const { return state_ != nullptr; }
  friend bool operator==(const LevelTemplate& t, std::nullptr_t) { return !t; }
  friend bool operator==(const LevelTemplate& a, const LevelTemplate& b) { return a.state_ == b.state_; }

 private:
  struct State {
    std::mutex mutex;
    bool done = false;
    Build build;
    std::shared_ptr<Template> built;
  };
  std::shared_ptr<State> state_;
};

// A named list of level templates (entry i is level "i") and its lighting rig.
struct World {
  std::string name;
  std::string soundBackGround;               // carried along; the music choice does not use it
  std::shared_ptr<Template> lightWorld;      // may be empty
  std::vector<LevelTemplate> levels;
};

}  // namespace voxelle
