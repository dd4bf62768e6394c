#pragma once
#include <cstdint>
#include <string>

#include "engine/input/Key.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// One thing the user did, as a window backend or a test script reports it.
// Events are queued on Input and turned into this frame's state when the
// frame begins. Positions are pixels from the BOTTOM-left corner, y up; a
// backend whose window counts y from the top flips it first.
struct InputEvent {
  enum class Type {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,  // the system took the finger away; reported like a lift
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,
  };

  Type type = Type::TouchDown;
  std::int64_t pointer = 0;  // touches: the device's own identifier of the finger
  Vec2 position;             // touches and mouse
  int button = 0;            // mouse: 0 left, 1 right, 2 middle
  Vec2 wheel;                // mouse wheel steps; +y away from the user
  Key key = Key::Unknown;
  std::string text;  // typed text (UTF-8)

  static InputEvent TouchDown(std::int64_t pointer, Vec2 at) { return MakeTouch(Type::TouchDown, pointer, at); }
  static InputEvent TouchMove(std::int64_t pointer, Vec2 at) { return MakeTouch(Type::TouchMove, pointer, at); }
  static InputEvent TouchUp(std::int64_t pointer, Vec2 at) { return MakeTouch(Type::TouchUp, pointer, at); }
  static InputEvent TouchCancel(std::int64_t pointer, Vec2 at) { return MakeTouch(Type::TouchCancel, pointer, at); }
  static InputEvent MouseDown(int button, Vec2 at) { return MakeMouse(Type::MouseDown, button, at); }
  static InputEvent MouseUp(int button, Vec2 at) { return MakeMouse(Type::MouseUp, button, at); }
  static InputEvent MouseMove(Vec2 at) { return MakeMouse(Type::MouseMove, 0, at); }
  static InputEvent MouseWheel(Vec2 steps) {
    InputEvent e;
    e.type = Type::MouseWheel;
    e.wheel = steps;
    return e;
  }
  static InputEvent KeyDown(Key k) { return MakeKey(Type::KeyDown, k); }
  static InputEvent KeyUp(Key k) { return MakeKey(Type::KeyUp, k); }
  static InputEvent Text(std::string typed) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(typed);
    return e;
  }

 private:
  static InputEvent MakeTouch(Type t, std::int64_t pointer, Vec2 at) {
    InputEvent e;
    e.type = t;
    e.pointer = pointer;
    e.position = at;
    return e;
  }
  static InputEvent MakeMouse(Type t, int button, Vec2 at) {
    InputEvent e;
    e.type = t;
    e.button = button;
    e.position = at;
    return e;
  }
  static InputEvent MakeKey(Type t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
  }
};

}  // namespace voxelle
