#pragma once
#include "engine/math/Vec2.h"
#include "engine/widgets/IconFactory.h"
#include "game/hints/NoticeHint.h"

namespace voxelle {

class SceneObject;
class Text;

// Adds the hint counter and the level guides to the game's systems object.
void InstallHints(SceneObject& systems);

// Makes `button` (in the in-game interface) the hint button the counter
// looks for, with the remaining points written on it; returns the text.
Text* AddHintCounter(SceneObject& button);

// Adds a notice to the in-game interface beside the hint button (`anchor`
// and `position` place it, in canvas units). Its bob moves 0.05 units, so
// it sits in a holder that turns those into a few canvas units.
// `pointing` is where its arrow points.
NoticeHint* AddHintNotice(SceneObject& inGame, NoticeHint::ShowMode mode, Vec2 anchor = {1, 1},
                          Vec2 position = {-290, -110}, IconFactory::Direction pointing = IconFactory::Direction::Right);

}  // namespace voxelle
