#include "game/level/Elevator.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderMesh.h"
#include "game/core/GameKey.h"
#include "game/core/TurnWork.h"
#include "game/level/Interactive.h"

namespace voxelle {

namespace {
// The collision shape of the body: the drawn mesh, or the old box.
std::shared_ptr<const Mesh> CollisionMesh(const MeshFilter* filter, const BoxCollider* box) {
  // The drawn mesh itself, shared as a clone shares its template's: a copy
  // of it for each elevator cost a level of elevators a tenth of its entry.
  if (filter && filter->mesh && !filter->mesh->vertices().empty()) return filter->mesh;
  if (box) {
    auto m = Mesh::MakeBox(box->size());
    std::vector<Vec3> v = m->vertices();
    for (auto& p : v) p += box->center();
    m->SetVertices(std::move(v));
    return m;
  }
  return nullptr;
}
}  // namespace

SceneObject* Elevator::body() const {
  Transform* t = transform().Find(BODY_NAME);
  return t ? &t->gameObject() : nullptr;
}

void Elevator::Init() {
  if (isTurnBase) speedMove *= 2;
  MakeBody();
  _startPosition = transform().localPosition();
  // A switch-driven platform that is also an elevator starts at the far end of its travel.
  for (Mover* other : gameObject().GetComponents<Mover>())
    if (other != this && other->TypeName() == Interactive::StaticTypeName())
      _startPosition += other->GetDirection() * (boxSize / 3.f) * float(countMove);
  _resetPoint = transform().localPosition();
  _pointSaveMe = transform().localPosition();
}

void Elevator::MakeBody() {
  auto* renderer = GetComponent<MeshRenderer>();
  auto* filter = GetComponent<MeshFilter>();
  auto* collider = GetComponent<Collider>();
  std::vector<SceneObject*> riders;  // the crush volume and the like bounce with the body
  for (const auto& c : gameObject().children()) riders.push_back(c.get());
  SceneObject* b = gameObject().scene()->CreateObject(BODY_NAME, &gameObject());
  for (SceneObject* r : riders) r->SetParent(b, false);
  b->transform().SetLocalPosition(Vec3::Zero());
  b->transform().SetLocalRotation(Quat::Identity());
  auto* r = b->AddComponent<MeshRenderer>();
  if (renderer) {
    r->SetSharedMaterial(renderer->sharedMaterial());
    r->castShadows = renderer->castShadows;
    r->receiveShadows = renderer->receiveShadows;
  }
  auto* f = b->AddComponent<MeshFilter>();
  if (filter) f->mesh = filter->mesh;
  auto* mc = b->AddComponent<MeshCollider>();
  mc->SetSharedMesh(CollisionMesh(filter, dynamic_cast<BoxCollider*>(collider)));
  if (renderer) Destroy(renderer);
  if (collider) {
    collider->SetEnabled(false);  // off at once: the body takes over this frame
    Destroy(collider);
  }
  if (filter) Destroy(filter);
}

void Elevator::EndTurnProcess(const std::string& message) {
  if (message == GameKey::RESET) Reset();
  if (isTurnBase && message == GameKey::TurnEndMessage()) Move();
  if (message == GameKey::SAVE_TRANSFORM) SaveTransform();
  if (message == GameKey::SAVE_ME) SaveMe(_isMovedSaveMe, _saveCountMove, _pointSaveMe);
}

void Elevator::On(float height) {
  if (!isTurnBase) Move();
  StartCoroutine(Bounce(height > MaxFeedbackHeight ? MaxFeedbackHeight : MinFeedbackHeight));
}

namespace {
// Puts the body back at rest when the bounce ends or is cut short (a step,
// a replay, a revive): a body left dipped would carry the cube off its cell.
struct BodyAtRest {
  Ref<SceneObject> body;
  ~BodyAtRest() {
    if (SceneObject* b = body.get()) b->transform().SetLocalPosition(Vec3::Zero());
  }
};
}  // namespace

Sequence Elevator::Bounce(float amplitude) {
  // The cube rides the body down and up, so the next roll waits for the
  // bounce like for a glide: a roll from a dipped body would miss its cell.
  TurnWork work;
  BodyAtRest rest{Ref<SceneObject>(body())};
  float remaining = 1.f, angle = 0.f;
  bool first = true;
  while (first || remaining >= 0.f) {
    first = false;
    remaining -= DeltaTime();
    angle += 0.3f;  // radians per frame, not per second
    if (SceneObject* b = rest.body.get())
      b->transform().SetLocalPosition({0, -(remaining * std::sin(angle) * amplitude), 0});
    co_await NextFrame{};
  }
}

}  // namespace voxelle
