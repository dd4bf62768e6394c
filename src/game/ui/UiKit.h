#pragma once
// The small builders every screen of the game is assembled from: laid-out
// nodes, pictures, labels and rounded buttons, sized in canvas units of the
// portrait reference (1080 × 1920).
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/widgets/TextAnchor.h"

namespace voxelle {

class Button;
class SceneObject;
class Text;
class Texture2D;
class UiImage;

namespace uikit {

// The game's palette.
inline constexpr Rgba kDim{0, 0, 0, 0.6f};
inline constexpr Rgba kCard{0.13f, 0.15f, 0.22f, 0.96f};
inline constexpr Rgba kGreen{0.30f, 0.72f, 0.42f, 1};
inline constexpr Rgba kBlue{0.28f, 0.52f, 0.86f, 1};
inline constexpr Rgba kOrange{0.93f, 0.58f, 0.24f, 1};
inline constexpr Rgba kRed{0.86f, 0.33f, 0.36f, 1};
inline constexpr Rgba kGrey{0.40f, 0.43f, 0.50f, 1};
inline constexpr Rgba kGold{1.f, 0.82f, 0.25f, 1};

// A child of `parent` of a fixed size, placed from `anchor` by `pos`.
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = {});
// A child of `parent` that fills it, less `inset` on every side.
SceneObject* Stretch(SceneObject* parent, const std::string& name, float inset = 0);
// An image on `o`; `catches` makes it take the pointer (and so shield what lies below).
UiImage* Picture(SceneObject* o, std::shared_ptr<Texture2D> sprite, Rgba color, bool catches = false);
// A text that keeps its size; its best-fit range leaves room for the coin pulse.
Text* Label(SceneObject* o, const std::string& text, int size, TextAnchor align = TextAnchor::MiddleCenter,
            Rgba color = Rgba::White());
// A text that shrinks (to half at most) to fit its rectangle.
Text* FittedLabel(SceneObject* o, const std::string& text, int size, Rgba color = Rgba::White());
// A rounded button; its first child is its fitted label "Label", or its
// picture "Icon" when `icon` is given.
Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                   Vec2 pos, Rgba color, std::function<void()> onClick, std::shared_ptr<Texture2D> icon = nullptr);
// A rounded button with a picture beside its label ("Icon" left of "Label")
// or above it (`iconOnTop`, for the narrow buttons of a row).
Button* MakeLabelledButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                           Vec2 size, Vec2 pos, Rgba color, std::function<void()> onClick,
                           std::shared_ptr<Texture2D> icon, bool iconOnTop = false);
// The same with a picture, handing back the picture too (for a button whose picture changes).
struct IconButton {
  Button* button = nullptr;
  UiImage* icon = nullptr;
};
IconButton MakeIconButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Rgba color,
                          std::function<void()> onClick, std::shared_ptr<Texture2D> icon);
// Where a caption goes beside its button.
enum class Side { Left, Right, Below };
// The caption of a button that shows only a picture, beside it on `side`,
// until the player first taps it (FirstUseCaption).
Text* CaptionOnFirstUse(Button& button, const std::string& text, Side side);
// A rounded card of the game's colour, centred in `parent`, taking the
// pointer; it pops in as it shows (CardPop).
SceneObject* Card(SceneObject* parent, const char* name, Vec2 size, Vec2 pos = {});
// A full-screen panel that dims what lies below and swallows taps.
SceneObject* Panel(SceneObject* parent, const char* name);

}  // namespace uikit
}  // namespace voxelle
