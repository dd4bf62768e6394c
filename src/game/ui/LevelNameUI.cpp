#include "game/ui/LevelNameUI.h"

#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/catalogue/LevelManager.h"

namespace voxelle {

LevelNameUI::LevelNameUI()
    : info{{"w1.0", "Voxelle"},          {"w1.1", "Hello There"},   {"w1.2", "Back & Forward"},
           {"w1.3", "Bridges"},          {"w1.4", "Height"},        {"w1.5", "Careful"},
           {"w1.6", "Traps"},            {"w1.7", "The Button"},    {"w1.8", "More Buttons"},
           {"w1.9", "Take That Cube"},   {"w1.10", "Two Worlds"},   {"w2.0", "The Matrix"},
           {"w2.1", "Leap of Faith"},    {"w2.2", "Unknown Middle"}, {"w2.3", "Lion Fall"},
           {"w2.4", "Tiny Castle"},      {"w2.5", "Secret Chamber"}, {"w2.6", "Recursion"},
           {"w2.7", "Not again ?"},      {"w2.8", "From Above"},    {"w2.9", "The Clock"},
           {"w3.0", "Into Pyramids"},    {"w3.1", "Acient Legacy"}, {"w3.2", "Sun Temple"},
           {"w3.3", "Deep Sewer"},       {"w3.4", "Forgotten City"}, {"w3.5", "Sea Dragon"},
           {"w3.6", "Awakening"},        {"w3.7", "The Only Way"},  {"w3.8", "Last Memory"},
           {"w3.9", "Krakken"}} {}

void LevelNameUI::OnEnable() {
  if (LevelManager::Instance == nullptr) return;
  const LevelData& next = LevelManager::Instance->nextLevel;
  ShowLevelName(next.worldName + "." + next.levelName);
  StartCoroutine(HideFade());
}

void LevelNameUI::ShowLevelName(const std::string& key) {
  const auto it = info.find(key);
  if (it != info.end() && levelName) levelName->text = it->second;
}

Sequence LevelNameUI::HideFade() {
  if (levelName == nullptr) co_return;
  levelName->color = startColor;
  if (backGround) backGround->color = backgroundColor;
  float elapsed = 0;
  co_await WaitSeconds{1.5};
  while (!(levelName->color == endColor)) {
    elapsed += DeltaTime();
    levelName->color = Mathf::Lerp(levelName->color, endColor, elapsed);
    if (backGround) backGround->color = Mathf::Lerp(backGround->color, Rgba(0, 0, 0, 0), elapsed);
    co_await NextFrame{};
  }
}

}  // namespace voxelle
