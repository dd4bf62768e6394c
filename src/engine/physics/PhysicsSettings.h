#pragma once

namespace voxelle {

// Tuning of the physics service; the defaults suit blocks one unit wide.
struct PhysicsSettings {
  // Shapes must overlap by more than this before a contact counts, so a cube
  // resting against a water block beside it is not "in the water".
  float contactSlop = 1e-3f;
  // Broad-phase boxes are grown by this much, so small moves leave the tree alone.
  float treeMargin = 0.1f;
  // A move between two contact steps is tested along its path unless it is
  // longer than the previous step's move by more than this: then the object
  // was put somewhere (a level start, a replay), not moved there, and only
  // where it now stands counts. Falls speed up far more gently.
  float teleportDistance = 1.f;
};

}  // namespace voxelle
