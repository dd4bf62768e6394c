#include "game/camera/LevelFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/Camera.h"
#include "engine/widgets/RectTransform.h"
#include "game/ui/LevelNameUI.h"
#include "game/ui/UIManager.h"

namespace voxelle {

namespace {

constexpr float kDeg = 57.29578f;

struct Extent {
  float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
  bool behind = false;
};

Extent Project(const Camera& camera, const Bounds& box) {
  Extent e;
  const Vec3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const Vec3 v = camera.WorldToViewportPoint(corner);
    if (v.z <= camera.nearClipPlane) e.behind = true;
    e.u0 = std::min(e.u0, v.x);
    e.u1 = std::max(e.u1, v.x);
    e.v0 = std::min(e.v0, v.y);
    e.v1 = std::max(e.v1, v.y);
  }
  return e;
}

// Screen rectangle of an interface object, as viewport fractions.
bool ViewportRect(const SceneObject& o, float& bottom, float& top) {
  const RectGeometry g = RectTransform::Resolve(o);
  const Screen& s = Runtime::Current().screen();
  if (!g.valid() || s.height <= 0) return false;
  const auto c = g.ScreenCorners();
  bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y}) / float(s.height);
  top = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) / float(s.height);
  return true;
}

}  // namespace

LevelFraming::Area LevelFraming::FreeArea() {
  Area area;
  float bottom = 0, top = 0;
  if (auto* card = CurrentScene().FindObjectOfType<LevelNameUI>(true); card && ViewportRect(card->gameObject(), bottom, top))
    area.top = std::clamp(bottom - 0.01f, 0.4f, 0.95f);
  if (UIManager* ui = UIManager::instance; ui && ui->rotationCamera && ViewportRect(*ui->rotationCamera, bottom, top))
    area.bottom = std::clamp(top + 0.01f, 0.02f, area.top - 0.25f);
  return area;
}

bool LevelFraming::LevelBox(const SceneObject& levelRoot, Bounds& box) {
  const Transform* ground = levelRoot.transform().GetChild(0);
  if (ground == nullptr) return false;
  const auto* filter = ground->gameObject().GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->mesh) return false;
  filter->mesh->RecalculateBounds();
  const Vec3 a = ground->TransformPoint(filter->mesh->boundsMin());
  const Vec3 b = ground->TransformPoint(filter->mesh->boundsMax());
  box = Bounds::FromMinMax(Vec3::Min(a, b), Vec3::Max(a, b));
  return true;
}

float LevelFraming::Frame(SceneObject& rig, SceneObject& follow, Camera& camera, const Bounds& box, Area area,
                          bool mayMoveCamera) {
  const float keptFov = camera.fieldOfView;
  Transform& cam = camera.transform();
  const Vec3 pivotOffset = follow.transform().position() - rig.transform().position();
  Vec3 at = box.center;
  float fov = std::clamp(keptFov, kMinFov, kMaxFov);
  const float areaW = std::max(area.right - area.left, 0.05f), areaH = std::max(area.top - area.bottom, 0.05f);
  const float midU = (area.left + area.right) * 0.5f, midV = (area.bottom + area.top) * 0.5f;
  // A few rounds of centring and sizing; each settles most of what is left.
  for (int round = 0; round < 16; ++round) {
    rig.transform().SetPosition(at);
    follow.transform().SetPosition(at + pivotOffset);
    camera.fieldOfView = fov;
    const Extent e = Project(camera, box);
    const float distance = Vec3::Distance(cam.position(), at);
    const float halfH = distance * std::tan(fov * 0.5f / kDeg);
    // Move the aim so the box's middle lands on the free area's middle.
    const float du = (e.u0 + e.u1) * 0.5f - midU, dv = (e.v0 + e.v1) * 0.5f - midV;
    at += cam.right() * (du * 2.f * halfH * camera.aspect()) + cam.up() * (dv * 2.f * halfH);
    const float grow = e.behind ? 2.f : std::max((e.u1 - e.u0) / areaW, (e.v1 - e.v0) / areaH) / kFill;
    const float wanted = 2.f * std::atan(std::tan(fov * 0.5f / kDeg) * std::max(grow, 0.05f)) * kDeg;
    fov = std::clamp(wanted, kMinFov, kMaxFov);
    if (mayMoveCamera && std::fabs(wanted - fov) > 0.01f) {
      // Past a limit of the zoom: keep the limit and move the camera instead.
      const Vec3 local = cam.localPosition();
      const float now = local.Magnitude();
      const float scale = std::tan(std::min(wanted, 170.f) * 0.5f / kDeg) / std::tan(fov * 0.5f / kDeg);
      const float next = std::clamp(now * scale, kMinDistance, kMaxDistance);
      if (now > 0) cam.SetLocalPosition(local * (next / now));
    }
  }
  rig.transform().SetPosition(at);
  follow.transform().SetPosition(at + pivotOffset);
  camera.fieldOfView = keptFov;
  return fov;
}

}  // namespace voxelle
