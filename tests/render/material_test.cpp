#include <gtest/gtest.h>

#include "engine/app/HeadlessApp.h"
#include "engine/view/MeshRenderer.h"

using namespace voxelle;

TEST(Material, ShaderNamesPickTheKind) {
  const std::pair<const char*, ShaderKind> cases[] = {
      {"Particles/Additive", ShaderKind::Additive}, {"Sprites/Default", ShaderKind::Sprite},
      {"Unlit/Color", ShaderKind::Unlit},           {"Transparent/Diffuse", ShaderKind::Transparent},
      {"Standard", ShaderKind::Lit},                {"Something/Else", ShaderKind::Lit},
      {"Skybox/Gradient", ShaderKind::Sky},
  };
  for (auto [name, kind] : cases) {
    EXPECT_EQ(Material::KindFromShaderName(name), kind) << name;
    EXPECT_EQ(Material::KindFromShaderName(Material::ShaderName(kind)), kind);
  }
}

TEST(Material, NamedColoursDefaultToWhiteAndAdditiveReadsTintColor) {
  Material lit;
  EXPECT_EQ(lit.GetColor("_Color"), Rgba::White());
  EXPECT_FALSE(lit.HasColor("_Color"));
  lit.SetColor("_Color", Rgba::Black());
  lit.SetColor("_Other", Rgba::Red());
  EXPECT_EQ(lit.color(), Rgba::Black());
  EXPECT_EQ(lit.GetColor("_Other"), Rgba::Red());

  Material glow(ShaderKind::Additive);
  glow.SetColor(Rgba(25 / 255.f, 25 / 255.f, 25 / 255.f, 100 / 255.f));
  EXPECT_TRUE(glow.HasColor("_TintColor"));
  EXPECT_FALSE(glow.HasColor("_Color"));
}

TEST(Renderer, FirstWriteThroughMaterialMakesAnInstanceAndLeavesTheSharedOneAlone) {
  HeadlessApp app;
  auto shared = std::make_shared<Material>(ShaderKind::Lit, "Blocks");
  SceneObject* a = app.scene().CreateObject("a");
  SceneObject* b = app.scene().CreateObject("b");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  ra->material().SetColor(Rgba::Red());
  EXPECT_EQ(shared->color(), Rgba::White()) << "the template's material is untouched";
  EXPECT_EQ(rb->sharedMaterial(), shared);
  EXPECT_NE(ra->sharedMaterial(), shared);
  EXPECT_EQ(ra->sharedMaterial()->name(), "Blocks (Instance)");
  Material* first = &ra->material();
  ra->material().SetColor(Rgba::Green());
  EXPECT_EQ(&ra->material(), first) << "one instance per renderer, made once";
  EXPECT_EQ(ra->sharedMaterial()->color(), Rgba::Green());

  // A clone of an object shares what the original renderer holds.
  SceneObject* c = app.scene().Instantiate(*a, Vec3::Zero(), Quat::Identity());
  auto* rc = c->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc->sharedMaterial(), ra->sharedMaterial());
  rc->material().SetColor(Rgba::Black());
  EXPECT_EQ(ra->sharedMaterial()->color(), Rgba::Green()) << "the clone's write makes its own instance";
}

TEST(Renderer, VisibleOnlyWhenEnabledActiveAndWithAMaterial) {
  HeadlessApp app;
  SceneObject* o = app.scene().CreateObject("o");
  auto* r = o->AddComponent<MeshRenderer>();
  EXPECT_FALSE(r->isVisible()) << "no material yet";
  r->SetSharedMaterial(std::make_shared<Material>());
  EXPECT_TRUE(r->isVisible());
  r->enabled = false;
  EXPECT_FALSE(r->isVisible());
  r->enabled = true;
  o->SetActive(false);
  EXPECT_FALSE(r->isVisible());
}
