#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "lib/nrbf/error.h"

namespace voxelle {

class Mover;
class LoopMover;

// On every level root: frames the camera on the level when it comes alive,
// and can snapshot a level in progress (every mover's revive state and the
// player's revive point) into a file named after the level.
class LevelState : public Behaviour {
  VOXELLE_COMPONENT(LevelState)

  static inline const std::string NAME_MOVER = "_Mover";
  static inline const std::string NAME_LOOPMOVER = "_LoopMover";

  void Start() override { _FixZoomCamera(); }

  // Collects and renames the movers, restores a snapshot if there is one.
  nrbf::Status Init(const std::string& nameLevel);
  nrbf::Status SaveState();
  nrbf::Status ResetState(bool forced);

  const std::vector<Mover*>& movers() const { return _moverList; }
  const std::vector<LoopMover*>& loopMovers() const { return _loopMoverList; }

 private:
  void _RenameMovers();
  nrbf::Status _SaveState();
  nrbf::Status _LoadState();
  void _FixZoomCamera();
  Sequence _init(float x, float y, float z);

  std::string _nameLevel;
  std::vector<Mover*> _moverList;
  std::vector<LoopMover*> _loopMoverList;
  SceneObject* _player = nullptr;
};

}  // namespace voxelle
