#pragma once
// A headless runtime with one canvas, and short ways to hang widgets on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UiImage.h"

namespace voxelle::testing {

inline ::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float tolerance = 1e-3f) {
  const bool near = std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
                    std::fabs(a.width - b.width) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << " x " << a.height
                                       << ") is not (" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
}

class UiFixture : public ::testing::Test {
 protected:
  void SetScreen(int w, int h) {
    app.runtime().screen().width = w;
    app.runtime().screen().height = h;
  }

  SceneObject* NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    SceneObject* o = app.scene().CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }

  // A fixed-size rectangle centred on `anchor` of its parent, plus `offset`.
  static SceneObject* Box(SceneObject* parent, const std::string& name, Vec2 size, Vec2 offset = {},
                          Vec2 anchor = {0.5f, 0.5f}) {
    SceneObject* o = parent->CreateChild(name);
    o->AddComponent<RectTransform>()->SetFixed(anchor, size, offset);
    return o;
  }

  static UiImage* Panel(SceneObject* parent, const std::string& name, Vec2 size, Vec2 offset = {}) {
    return Box(parent, name, size, offset)->AddComponent<UiImage>();
  }

  HeadlessApp app;
};

}  // namespace voxelle::testing
