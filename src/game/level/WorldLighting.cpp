/*
 * Swaps the scene's sun, ambient light, clear colour and backdrop for one world's values while the
 * component is enabled, and puts the former ones back when it is disabled. OnEnable saves each
 * value before overwriting it, Start repaints only the sky, and OnDisable restores from the saved
 * copy and drops it. Each rig saves whatever it finds, so two that overlap must be disabled in
 * reverse order, or the first one's look is left behind.
 */
#include "game/level/WorldLighting.h"

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Texture2D.h"
#include "game/camera/BackgroundMesh.h"

namespace voxelle {

namespace {
// Makes a new material and texture on each call, so painting the sky never alters the saved
// backdrop material.
std::shared_ptr<Material> Sky(Rgba top, Rgba bottom) {
  auto m = std::make_shared<Material>(ShaderKind::Sky, "Backdrop");
  m->mainTexture = std::make_shared<Texture2D>(Texture2D::VerticalGradient(64, top, bottom));
  return m;
}
}  // namespace

void WorldLighting::OnEnable() {
  // Remembered so that OnDisable restores this very light, whichever one is the sun by then.
  light_ = Light::sun();
  Light* light = light_.get();
  Camera* cam = Camera::main();
  auto* backdrop = FindObjectOfType<BackgroundMesh>();
  saved_ = std::make_shared<Saved>();
  if (light) {
    *saved_ = {light->color,         light->ambientSky,     light->ambientGround, light->intensity,
               light->ambientIntensity, light->shadowStrength, light->transform().eulerAngles(), {}, {}};
    light->color = sun;
    light->intensity = sunIntensity;
    light->ambientSky = ambientSky;
    light->ambientGround = ambientGround;
    light->ambientIntensity = ambientIntensity;
    light->shadowStrength = shadowStrength;
    light->transform().SetEulerAngles(sunAngles);
  }
  if (cam) {
    saved_->background = cam->backgroundColor;
    cam->backgroundColor = skyBottom;
  }
  if (backdrop) {
    // Without a renderer nothing is saved, and the empty pointer tells OnDisable to leave the
    // backdrop alone.
    if (backdrop->render) saved_->backdrop = backdrop->render->sharedMaterial();
    backdrop->SetMaterial(Sky(skyTop, skyBottom));
  }
}

// A rig made while the scene starts comes alive before the backdrop takes
// its first material: paint the sky again once everything has started.
void WorldLighting::Start() {
  // Leaves saved_ untouched, so what gets restored is still what OnEnable found.
  if (auto* backdrop = FindObjectOfType<BackgroundMesh>()) backdrop->SetMaterial(Sky(skyTop, skyBottom));
}

void WorldLighting::OnDisable() {
  // Nothing is saved before OnEnable or after an earlier OnDisable, so a repeated call changes
  // nothing.
  if (!saved_) return;
  // The sun outlives every world rig: it is the scene's own light.
  if (Light* light = light_.get()) {
    light->color = saved_->color;
    light->intensity = saved_->intensity;
    light->ambientSky = saved_->ambientSky;
    light->ambientGround = saved_->ambientGround;
    light->ambientIntensity = saved_->ambientIntensity;
    light->shadowStrength = saved_->shadowStrength;
    light->transform().SetEulerAngles(saved_->angles);
  }
  if (Camera* cam = Camera::main()) cam->backgroundColor = saved_->background;
  if (saved_->backdrop)
    if (auto* backdrop = FindObjectOfType<BackgroundMesh>()) backdrop->SetMaterial(saved_->backdrop);
  saved_.reset();
  light_ = nullptr;
}

}  // namespace voxelle
