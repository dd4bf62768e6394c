/*
 * Builds the nodes, pictures, labels, buttons, captions and cards that screens are put together
 * from. Node and Stretch make a child with its RectTransform, Picture and Label put a graphic on
 * it, and the larger builders nest these. The button makers go through ButtonBase, so they share
 * one face, press effect and click hook. Nothing is kept here between calls; the objects made live
 * in the tree under the given parent.
 */
#include "game/ui/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/CardPop.h"
#include "game/ui/FirstUseCaption.h"

namespace voxelle::uikit {

SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->SetFixed(anchor, size, pos);
  return o;
}

SceneObject* Stretch(SceneObject* parent, const std::string& name, float inset) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->SetStretch(inset);
  return o;
}

UiImage* Picture(SceneObject* o, std::shared_ptr<Texture2D> sprite, Rgba color, bool catches) {
  auto* img = o->AddComponent<UiImage>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->raycastTarget = catches;
  return img;
}

Text* Label(SceneObject* o, const std::string& text, int size, TextAnchor align, Rgba color) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  // Best fit is not switched on here, so these bounds wait for whoever turns it on: size 44 gives
  // 22 to 55.
  t->resizeTextMaxSize = size + size / 4;
  t->resizeTextMinSize = size / 2;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

Text* FittedLabel(SceneObject* o, const std::string& text, int size, Rgba color) {
  Text* t = Label(o, text, size, TextAnchor::MiddleCenter, color);
  t->bestFit = true;
  // Label has set the upper bound a quarter above size; left so, best fit could enlarge the text
  // instead of just shrinking it.
  t->resizeTextMaxSize = size;
  return t;
}

namespace {

// Every button of the game: a raised face on its lip over a soft shadow,
// sunk and darker while pressed; the caller adds the label or the picture.
Button* ButtonBase(SceneObject* o, Vec2 size, Rgba color, std::function<void()> onClick) {
  // The picture is made at half the button's size, cut to whole numbers: 150 × 150 gives 75 × 75.
  // ButtonPress gets the same width, height and corner, so keep them in step.
  const int w = int(size.x / 2), h = int(size.y / 2);
  constexpr float kCorner = 24;
  UiImage* back = Picture(o, IconFactory::RaisedButton(w, h, kCorner), color, true);
  auto* b = o->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(back);
  b->pressedColor = Rgba(0.78f, 0.78f, 0.78f, 1);
  auto* press = o->AddComponent<ButtonPress>();
  press->width = w;
  press->height = h;
  press->corner = kCorner;
  // onClick must hold a callable: an empty std::function would throw at the click, not while the
  // button is built.
  b->onClick += Delegate<>([f = std::move(onClick)] { f(); });
  return b;
}

}  // namespace

Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                   Vec2 pos, Rgba color, std::function<void()> onClick, std::shared_ptr<Texture2D> icon) {
  // An icon replaces the text, which is then ignored. The moves happen on this path alone, so
  // onClick is still whole below.
  if (icon) return MakeIconButton(parent, name, anchor, size, pos, color, std::move(onClick), std::move(icon)).button;
  SceneObject* o = Node(parent, name, anchor, size, pos);
  Button* b = ButtonBase(o, size, color, std::move(onClick));
  FittedLabel(Stretch(o, "Label", 8), text, int(size.y * 0.4f));
  return b;
}

Button* MakeLabelledButton(SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                           Vec2 size, Vec2 pos, Rgba color, std::function<void()> onClick,
                           std::shared_ptr<Texture2D> icon, bool iconOnTop) {
  SceneObject* o = Node(parent, name, anchor, size, pos);
  Button* b = ButtonBase(o, size, color, std::move(onClick));
  // The face sits a little above the middle of the picture (its lip is below).
  const float lift = size.y * 0.05f;
  // Heights are shares of the button, measured from its centre. At 200 high the icon spans 8 to 80
  // and the label -64 to 4, so they do not overlap.
  if (iconOnTop) {
    const float iconSize = size.y * 0.36f;
    FittedLabel(Node(o, "Label", {0.5f, 0.5f}, {size.x - 24, size.y * 0.34f}, {0, lift - size.y * 0.2f}), text,
                int(size.y * 0.3f));
    Picture(Node(o, "Icon", {0.5f, 0.5f}, {iconSize, iconSize}, {0, lift + size.y * 0.17f}), std::move(icon),
            Rgba::White());
    return b;
  }
  const float iconSize = size.y * 0.46f;
  const float iconX = -size.x * 0.5f + size.y * 0.55f;
  // The label takes the room between the icon and the right margin. At 420 × 150 the icon is 69
  // wide at -127.5, so the label runs from -77 to 165. A button no wider than 1.08 times its
  // height plus 16 would leave the label no width.
  const float labelLeft = iconX + iconSize * 0.5f + 16, labelRight = size.x * 0.5f - size.y * 0.3f;
  FittedLabel(Node(o, "Label", {0.5f, 0.5f}, {labelRight - labelLeft, size.y * 0.7f},
                   {(labelLeft + labelRight) * 0.5f, lift}),
              text, int(size.y * 0.4f));
  Picture(Node(o, "Icon", {0.5f, 0.5f}, {iconSize, iconSize}, {iconX, lift}), std::move(icon), Rgba::White());
  return b;
}

IconButton MakeIconButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, Rgba color,
                          std::function<void()> onClick, std::shared_ptr<Texture2D> icon) {
  SceneObject* o = Node(parent, name, anchor, size, pos);
  IconButton out;
  out.button = ButtonBase(o, size, color, std::move(onClick));
  out.icon = Picture(Node(o, "Icon", {0.5f, 0.5f}, {size.y * 0.6f, size.y * 0.6f}, {0, size.y * 0.05f}),
                     std::move(icon), Rgba::White());
  return out;
}

Text* CaptionOnFirstUse(Button& button, const std::string& text, Side side) {
  SceneObject& o = button.gameObject();
  const auto* rect = o.GetComponent<RectTransform>();
  if (rect == nullptr || o.parent() == nullptr) return nullptr;
  // Narrow beside a corner button, so it keeps clear of the counters between the corners.
  const Vec2 kSize{side == Side::Below ? 190.f : 150.f, 64};
  constexpr float kGap = 14;
  // The caption becomes a sibling with the same anchor, so it is placed from the button's own
  // position. This needs a fixed anchor, where sizeDelta is the full size. A button 150 wide at x
  // 110 with Side::Right gives 110 + 75 + 14 + 75 = 274.
  const Vec2 half = rect->sizeDelta * 0.5f;
  Vec2 pos = rect->anchoredPosition();
  if (side == Side::Below) pos.y -= half.y + kGap + kSize.y * 0.5f;
  else pos.x += (side == Side::Right ? 1.f : -1.f) * (half.x + kGap + kSize.x * 0.5f);
  SceneObject* caption = Node(o.parent(), o.name() + "Caption", rect->anchorMin, kSize, pos);
  Picture(caption, IconFactory::RoundedRect(48, 16, 8), Rgba(0, 0, 0, 0.5f));
  Text* label = FittedLabel(Stretch(caption, "Text", 6), text, 44);
  auto* first = o.AddComponent<FirstUseCaption>();
  first->caption = caption;
  // The parent's and button's names make the key, such as InGame/Home after the prefix. Two
  // buttons with the same pair would share it, and renaming either object changes it.
  first->key = FirstUseCaption::kKeyPrefix + o.parent()->name() + "/" + o.name();
  first->Watch(button);
  caption->SetActive(!first->used());
  return label;
}

SceneObject* Card(SceneObject* parent, const char* name, Vec2 size, Vec2 pos) {
  SceneObject* card = Node(parent, name, {0.5f, 0.5f}, size, pos);
  Picture(card, IconFactory::RoundedRect(int(size.x / 4), int(size.y / 4), 12), kCard, true);
  card->AddComponent<CardPop>();
  return card;
}

SceneObject* Panel(SceneObject* parent, const char* name) {
  SceneObject* p = Stretch(parent, name);
  Picture(p, nullptr, kDim, true);
  return p;
}

}  // namespace voxelle::uikit
