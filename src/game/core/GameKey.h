#pragma once
// The shared vocabulary: tags, preference keys and turn message names.
#include <string>

namespace voxelle {

enum class GameState : int { None = 0, Playing = 1, Win = 2, Lose = 3 };

struct GameKey {
  // Tags of scene objects.
  static constexpr const char* ENEMY_TAG = "Finish";
  static constexpr const char* COIN_TAG = "Coin";
  static constexpr const char* CHARACTER_TAG = "Character";
  static constexpr const char* CHECKPOINT_TAG = "Checkpoint";
  static constexpr const char* POINT_PLAYER_TAG = "PlayerPoint";
  static constexpr const char* NEXT_LEVEL_TAG = "Respawn";
  static constexpr const char* WATER_TAG = "Water";
  static constexpr const char* PLAYER_TAG = "Player";
  // Preference keys.
  static constexpr const char* NEW_CHARACTER_KEY = "newCharacter";
  static constexpr const char* CHARACTERS_SELECTED_KEY = "CharacterSelected";
  static constexpr const char* CAMERA_IS_LOCKED = "CameraIsLocked";
  // Turn messages.
  static inline const std::string TURN_BASE = "TurnBase";
  static inline const std::string TURN_TRIGGER = "TurnTrigger";
  static inline const std::string RESET = "Reset";
  static inline const std::string SAVE_ME = "SaveMe";
  static inline const std::string TURN_END = "End";
  static inline const std::string SAVE_TRANSFORM = "SaveTransform";

  // "TurnBase" immediately followed by "End".
  static std::string TurnEndMessage() { return TURN_BASE + TURN_END; }
  // The switch message: "TurnTrigger" and the switch object's instance number.
  static std::string SwitchMessage(int instanceId) { return TURN_TRIGGER + std::to_string(instanceId); }
};

}  // namespace voxelle
