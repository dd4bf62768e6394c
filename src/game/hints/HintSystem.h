#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Rgba.h"

namespace voxelle {

class Checkpoint;
class Text;
class Button;

// The hint counter of the in-game interface and the owner of the current
// level's checkpoints. Hints reveal checkpoints from the highest number
// down to 0, one hint point each; reaching a revealed checkpoint reveals the
// next one at once while points last.
class HintSystem : public Behaviour {
  VOXELLE_COMPONENT(HintSystem)
 public:
  enum class FixedColor : int { Red = 0, Yellow = 1, Green = 2, None = 3 };

  static HintSystem* Instance();

  // Hint points as last read from the save store (read it, don't write it).
  int HintRemaining = 1;
  Rgba ColorGreen{0, 1, 0, 1};
  Rgba ColorYellow{0.5f, 0.5f, 0.5f, 1};
  Rgba ColorRed{1, 0, 0, 1};
  std::vector<Ref<Checkpoint>> checkpoints;  // in hint-number order

  int currentHint() const { return _currentHint; }
  FixedColor currentColor() const { return _currentColor; }
  Text* counterText() const { return _TextHintRemaining; }
  Button* hintButton() const { return _ButtonShowHint; }

  void RefreshHintRemaining();
  void ShowNextHint(bool fromClick);
  void ClearOldCheckpoints();
  void ReloadHint();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayerReachedCheckpointID(int id);
  void _FindCounter();

  std::map<FixedColor, Rgba> _colorTable;
  FixedColor _currentColor = FixedColor::None;
  Text* _TextHintRemaining = nullptr;
  Button* _ButtonShowHint = nullptr;
  int _currentHint = -1;
  std::map<int, Ref<Checkpoint>> _checkpointMap;
  bool _isClearedCache = false;
  bool _subscribed = false;
};

}  // namespace voxelle
