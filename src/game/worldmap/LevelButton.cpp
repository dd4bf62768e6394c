/*
 * Ties one map button to its level's state in the save. CheckUnlock is the centre: it caches the
 * answer of UnLock and derives the figure, padlock, tint and record row from it. Init ends there
 * because a new figure must be shown or hidden at once. Taps and hops read the cached flag, so a
 * change in the save takes effect only after the next CheckUnlock.
 */
#include "game/worldmap/LevelButton.h"

#include <optional>

#include "engine/core/Api.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/ui/AnimationScript.h"
#include "game/ui/UIManager.h"
#include "game/worldmap/LevelRecordMark.h"

namespace voxelle {

namespace {
// The debug switch makes locked levels look open and accept taps, but unLock stays false, so those
// buttons still don't hop.
bool DebugTest() {
  const Swarm* s = CurrentScene().FindObjectOfType<Swarm>(true);
  return s != nullptr && s->debugTest;
}
}  // namespace

// Remembers the resting scale that StartAnimation returns to before each hop.
void LevelButton::Start() { _scale = transform().localScale(); }

void LevelButton::OnDisable() {
  StopAllCoroutines();
  // A blink stopped halfway could leave the button red, so the colour is put back to match the
  // lock state.
  _SetColor(unLock || DebugTest() ? Rgba::White() : kLockedTint);
}

void LevelButton::Init(const Template& figure) {
  Transform* holder = transform().GetChild(0);
  if (holder == nullptr) return;
  const SceneObject& src = figure.root();
  SceneObject* clone = CurrentScene().Instantiate(src, holder->position(), src.transform().rotation());
  // Parenting comes before the local values are copied, as they are relative to the button. The
  // placeholder is destroyed only after its placement has been read.
  clone->transform().SetParent(&transform());
  clone->transform().SetLocalScale(holder->localScale());
  clone->transform().SetLocalPosition(holder->localPosition());
  clone->transform().SetLocalRotation(holder->localRotation());
  CurrentScene().Destroy(&holder->gameObject());
  numberLevel = clone;
  CheckUnlock();
}

void LevelButton::CheckUnlock() {
  unLock = UnLock();
  const bool open = unLock || DebugTest();
  if (numberLevel) numberLevel->SetActive(open);
  if (lockMark) lockMark->SetActive(!open);
  _SetColor(open ? Rgba::White() : kLockedTint);
  if (recordMark) {
    const DataManager* store = DataManager::instance;
    // World "w2" and level "3" give the key "w2.3", the same form UnLock uses. Without a store an
    // empty record is passed, which clears the row.
    recordMark->Show(store ? store->GetLevelRecord(worldName + "." + levelName) : std::nullopt);
  }
}

bool LevelButton::UnLock() const {
  return DataManager::instance != nullptr && DataManager::instance->CheckUnlockLevel(worldName + "." + levelName);
}

void LevelButton::OnClick() {
  if (!unLock && !DebugTest()) return;
  if (LevelManager::Instance) {
    // Set before StartGame is called, so the chosen level is already in place when the game
    // starts.
    LevelManager::Instance->nextLevel = LevelData(worldName, levelName);
    // Assembled while the screen fades out, before everything else waiting.
    LevelManager::Instance->PrepareAhead(LevelManager::Instance->nextLevel, true);
  }
  if (UIManager::instance) UIManager::instance->StartGame();
}

void LevelButton::StartAnimation(float offset, float speed) {
  if (!unLock) return;
  // A hop cut short may have left the button stretched; starting from the resting scale keeps the
  // stretch from building up.
  transform().SetLocalScale(_scale);
  StartCoroutine(AnimationScript::ScaleYaxis(&gameObject(), offset, speed));
}

void LevelButton::HightLight() {
  // The save loads while the map is hidden: a hidden button stays white, and
  // flashes when the map is shown (Scrollview3D scrolls to it again then).
  if (!gameObject().activeInHierarchy()) return;
  if (auto* r = GetComponent<MeshRenderer>(); r && r->sharedMaterial())
    StartCoroutine(AnimationScript::ChangeColor(r, Rgba::White(), Rgba{1, 0, 0, 1}, kHighlightSeconds));
}

void LevelButton::_SetColor(Rgba c) {
  if (auto* r = GetComponent<MeshRenderer>(); r && r->sharedMaterial()) r->material().SetColor(c);
}

}  // namespace voxelle
