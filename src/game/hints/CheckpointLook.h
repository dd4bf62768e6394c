#pragma once

namespace voxelle {

class SceneObject;

// Dresses a checkpoint object with what a hint reveals: a glowing ring on
// the ground (first child, a sprite lying flat) and a voxel arrow pointing
// down at it (second child, spinning). Both start hidden; the checkpoint
// fades them in.
class CheckpointLook {
 public:
  // `checkpoint` stands in the cell above the ground block it marks.
  static void Dress(SceneObject& checkpoint);
};

}  // namespace voxelle
