#pragma once
#include <memory>

namespace voxelle {

class Texture2D;

// The game's own pictures, drawn from simple shapes into square textures
// (anti-aliased by supersampling). Most are white on transparent so an
// image's colour tints them; the coin carries its own gold.
class IconFactory {
 public:
  enum class Direction { Right, Up, Left, Down };

  static std::shared_ptr<Texture2D> Circle(int size);
  static std::shared_ptr<Texture2D> RoundedRect(int width, int height, float cornerRadius);
  static std::shared_ptr<Texture2D> Arrow(int size, Direction direction);
  static std::shared_ptr<Texture2D> Coin(int size);
  static std::shared_ptr<Texture2D> Eye(int size);
  static std::shared_ptr<Texture2D> Gear(int size);
  static std::shared_ptr<Texture2D> Share(int size);
  static std::shared_ptr<Texture2D> HintBulb(int size);
  static std::shared_ptr<Texture2D> Heart(int size);
  static std::shared_ptr<Texture2D> Play(int size);  // a triangle pointing right
  static std::shared_ptr<Texture2D> Info(int size);  // a round "i"
  static std::shared_ptr<Texture2D> Bag(int size);   // a shopping bag
  static std::shared_ptr<Texture2D> Replay(int size);  // a ring arrow turning back to its start
  // A button's face raised on a darker lip, with a soft shadow under it:
  // tinted by the image's colour, the lip and the face keep one hue.
  // `sink` lowers the face onto its lip (1: pressed flat, down to -0.25:
  // lifted above its rest), in steps of a quarter; the shadow tightens with it.
  static std::shared_ptr<Texture2D> RaisedButton(int width, int height, float cornerRadius, float sink = 0);
  // How far a fully sunk face goes down, as a share of the button's height.
  static constexpr float kButtonSinkShare = 0.06f;
};

}  // namespace voxelle
