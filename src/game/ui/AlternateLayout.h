#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class SceneObject;
class Texture2D;

// Lays a panel out two ways: as built, and with other places (and, for a
// card, another picture) while `when` holds — a landscape screen (4:3 or wider),
// where the canvas is far wider than tall, or a part of the panel hidden. Follows
// the condition as it changes.
class AlternateLayout : public Behaviour {
  VOXELLE_COMPONENT(AlternateLayout)
 public:
  struct Placement {
    Vec2 anchor, size, pos;
  };
  std::function<bool()> when = IsLandscape;

  static bool IsLandscape();

  // `node` keeps its built place and takes `other` while `when` holds;
  // `otherSprite`, when given, replaces its picture then.
  void Add(SceneObject* node, Placement other, std::shared_ptr<Texture2D> otherSprite = nullptr);
  bool alternate() const { return state_ == State::Alternate; }

  void OnEnable() override { Apply(); }
  // A clone (of a template's overlay) lays out its own nodes.
  void RemapReferences(const CloneMap& map) override;
  void LateUpdate() override { Apply(); }
  void Apply();

 private:
  struct Entry {
    Ref<SceneObject> node;
    Placement built, other;
    std::shared_ptr<Texture2D> builtSprite, otherSprite;
  };
  enum class State { Unknown, Built, Alternate };
  std::vector<Entry> entries_;
  State state_ = State::Unknown;
};

}  // namespace voxelle
