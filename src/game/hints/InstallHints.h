#pragma once

namespace voxelle {

class SceneObject;

// Adds the hint counter and the level guides to the game's systems object.
void InstallHints(SceneObject& systems);

}  // namespace voxelle
