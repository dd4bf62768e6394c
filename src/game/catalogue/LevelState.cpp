#include "game/catalogue/LevelState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/RenderMesh.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/save/FileData.h"
#include "game/save/records/data_state.h"
#include "game/level/LoopMover.h"
#include "game/level/Mover.h"
#include "game/player/PlayerState.h"
#include "game/services/Debugger.h"

namespace voxelle {

nrbf::Status LevelState::Init(const std::string& nameLevel) {
  if (auto* ps = FindObjectOfType<PlayerState>()) _player = &ps->gameObject();
  _nameLevel = nameLevel;
  _moverList = FindObjectsOfType<Mover>();
  _loopMoverList = FindObjectsOfType<LoopMover>();
  _RenameMovers();
  auto status = _LoadState();
  _FixZoomCamera();
  return status;
}

void LevelState::_RenameMovers() {
  for (std::size_t i = 0; i < _moverList.size(); ++i)
    _moverList[i]->gameObject().SetName(std::to_string(i) + NAME_MOVER);
  for (std::size_t i = 0; i < _loopMoverList.size(); ++i)
    _loopMoverList[i]->gameObject().SetName(std::to_string(i) + NAME_LOOPMOVER);
}

nrbf::Status LevelState::SaveState() {
  nrbf::Status status;
  if (GameManager::gameState == GameState::Playing) status = _SaveState();
  Log::Info("Save");
  return status;
}

nrbf::Status LevelState::_SaveState() {
  NetList<StructState> list;
  for (Mover* m : _moverList) {
    const Vec3 p = m->_pointSaveMe;
    list.Add(StructState{m->gameObject().name(), m->_saveCountMove, m->_isMovedSaveMe, p.x, p.y, p.z});
  }
  for (LoopMover* m : _loopMoverList) {
    const Vec3 p = m->_pointSaveMe;
    list.Add(StructState{m->gameObject().name(), 0, false, p.x, p.y, p.z});
  }
  auto existing = FileData::LoadFile<DataState>(_nameLevel);
  if (!existing) return existing.error();
  DataState state = existing->value_or(DataState{});
  state.data = std::move(list);
  if (_player) {
    if (auto* ps = _player->GetComponent<PlayerState>()) {
      state.pointPlayerX = ps->_pointSaveMe.x;
      state.pointPlayerY = ps->_pointSaveMe.y;
      state.pointPlayerZ = ps->_pointSaveMe.z;
    }
  }
  return FileData::SaveFile(state, _nameLevel);
}

nrbf::Status LevelState::ResetState(bool forced) {
  if (GameManager::gameState != GameState::Playing && !forced) return {};
  auto existing = FileData::LoadFile<DataState>(_nameLevel);
  if (!existing) return existing.error();
  if (!existing->has_value()) return {};
  DataState state = **existing;
  state.data.reset();
  return FileData::SaveFile(state, _nameLevel);
}

nrbf::Status LevelState::_LoadState() {
  auto loaded = FileData::LoadFile<DataState>(_nameLevel);
  if (!loaded) {
    Log::Error("[LevelState] " + loaded.error().ToString());
    return loaded.error();
  }
  if (!loaded->has_value()) return {};
  const DataState& state = **loaded;
  if (!state.data || state.data->empty()) return {};
  for (const StructState& e : state.data->items()) {
    const Vec3 point{e.pointSaveMeX, e.pointSaveMeY, e.pointSaveMeZ};
    auto mover = std::find_if(_moverList.begin(), _moverList.end(),
                              [&](Mover* m) { return m->gameObject().name() == e.id; });
    if (mover != _moverList.end()) (*mover)->SaveMe(e.isMoved, e.countMove, point);
    auto loop = std::find_if(_loopMoverList.begin(), _loopMoverList.end(),
                             [&](LoopMover* m) { return m->gameObject().name() == e.id; });
    if (loop != _loopMoverList.end()) (*loop)->SaveMe(false, 0, point);
  }
  StartCoroutine(_init(state.pointPlayerX, state.pointPlayerY, state.pointPlayerZ));
  return {};
}

Sequence LevelState::_init(float x, float y, float z) {
  co_await NextFrame{};
  if (_player == nullptr) co_return;
  _player->transform().SetPosition({x, y, z});
  if (auto* ps = _player->GetComponent<PlayerState>()) ps->_pointSaveMe = _player->transform().position();
}

// The level's box framed in the free part of the screen, for the window's
// shape, within the zoom's limits (see LevelFraming).
void LevelState::_FixZoomCamera() {
  if (transform().GetChild(0) == nullptr) {
    if (Debugger* d = Debugger::Instance()) d->ShowLog("Can't locate ground to measure for camera zoom !");
    return;
  }
  CameraFollow* follow = CameraFollow::Instance;
  const Camera* cam = Camera::main();
  if (cam == nullptr || follow == nullptr) return;
  if (!follow->FrameLevel(gameObject(), true)) {
    // No rig to move: the ground's largest side seen from where the camera stands.
    Vec3 size{};
    if (auto* f = transform().GetChild(0)->gameObject().GetComponent<MeshFilter>(); f && f->mesh) {
      f->mesh->RecalculateBounds();
      size = f->mesh->boundsMax() - f->mesh->boundsMin();
    }
    const float d = Vec3::Distance(cam->transform().position(), transform().position());
    if (d <= 0) return;
    const float fov = 2.f * std::atan(std::max({size.x, size.y, size.z}) / d) * 57.29578f + 10.f;
    follow->fieldOfView = std::clamp(fov, CameraFollow::kMinFov, CameraFollow::kMaxFov);
  }
  if (!follow->HasNewLevelFOVNotifier.Empty()) follow->HasNewLevelFOVNotifier.Raise();
}

}  // namespace voxelle
