#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Texture2D;

// The feel of the kit's buttons: held down (with the finger over it), the
// face sinks onto its lip and its label and picture go down with it; let
// go, or slid off, it springs back up, a little past its rest, and settles.
// The darker tint comes from the button itself.
class ButtonPress : public Behaviour {
  VOXELLE_COMPONENT(ButtonPress)
 public:
  // The raised picture's size in texels and its corner (as the kit drew it).
  int width = 1, height = 1;
  float corner = 0;

  // 0 at rest, 1 flat on the lip, below 0 while springing past the rest.
  float depth() const { return depth_; }
  // The depth the face is drawn at: whole quarter steps, as the pictures are.
  float shownDepth() const { return shown_; }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Show(float depth);
  std::shared_ptr<Texture2D>& Face(float step);

  float depth_ = 0;
  float velocity_ = 0;
  float shown_ = 0;
  // The face at each quarter step from -0.25 to 1, made when the button is
  // first shown so that the painter's worker has them ready for a press
  // (painted on the main thread at the press itself, a face cost ~2 ms).
  std::array<std::shared_ptr<Texture2D>, 6> faces_;
};

}  // namespace voxelle
