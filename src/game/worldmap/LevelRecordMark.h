#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/save/LevelRecord.h"

namespace voxelle {

class Material;
class SceneObject;

// The row under a won level's button: one coin per coin of the level, gold
// for those taken and dark for those missed, then a gold star when the level
// was won in par moves. Levels never won show nothing.
class LevelRecordMark : public Behaviour {
  VOXELLE_COMPONENT(LevelRecordMark)
 public:
  static constexpr float kCoinSpacing = 0.34f;  // button units
  std::shared_ptr<Material> material;

  void Show(const std::optional<LevelRecord>& record);
  const std::optional<LevelRecord>& shown() const { return _shown; }

 private:
  SceneObject* _Piece(const char* name, bool star, bool lit, float x);
  std::vector<Ref<SceneObject>> _pieces;
  std::optional<LevelRecord> _shown;
};

}  // namespace voxelle
