#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/StateStream.h"

namespace voxelle {

class Behaviour;
class SceneObject;

// A cheap snapshot of part of a scene taken between two turns: for every
// covered object its active flag, parent, local pose and the turn state of
// each behaviour. Restoring puts all of it back and stops whatever the
// covered behaviours were still running, so a search can jump between
// states without replaying the moves that led to them.
//
// The cover is fixed once (the objects that exist when the level is ready);
// objects made later (effects) are not part of any snapshot. A level's plain
// static pieces (no behaviour on them or on anything that carries them) are
// only there to be landed on: they are known, never written.
class SceneSnapshot {
 public:
  // Objects whose pose changes on its own every frame (decorations): their
  // pose is restored but is no part of a state's identity.
  using FreeMotion = std::function<bool(const SceneObject&)>;

  // Under `level`, plain static pieces are only known (landing targets);
  // everything under the other roots is written.
  void Cover(SceneObject* level, std::span<SceneObject* const> others, FreeMotion freeMotion = {});

  std::vector<std::uint8_t> Capture(StateWriter::Mode mode = StateWriter::Mode::Full) const;
  // False when the bytes do not fit this cover or an object has gone;
  // nothing is guaranteed about the scene then.
  bool Restore(std::span<const std::uint8_t> bytes) const;

  bool Covers(const Behaviour* b) const;
  std::size_t objectCount() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<SceneObject> object;
    SceneObject* homeParent;  // the parent when covered; roots go back under it
    bool freeMotion;
    bool live;  // may change: a root, or something with behaviours at or above it
    std::int32_t homeLink = -1;  // how a capture writes the home parent
  };
  void Add(SceneObject& o, const FreeMotion& freeMotion, bool isRoot, bool behaviourAbove, bool whole);
  int IndexOf(const SceneObject* o) const;

  std::vector<Entry> entries_;
  // The live entries, in cover order: captures and restores walk these
  // alone, so the static blocks of a large level cost nothing per state.
  std::vector<std::size_t> live_;
  std::vector<std::pair<const SceneObject*, int>> index_;  // sorted by address
};

}  // namespace voxelle
