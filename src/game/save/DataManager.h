#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/save/LevelRecord.h"
#include "game/save/records/game_data.h"
#include "game/save/records/level_data.h"
#include "game/save/records/purchase_data.h"

namespace voxelle {

// The player's progress in memory (one dictionary) and its save file.
// Setters change memory only; the file is written when a new save is
// created, when a level is won and when the application is paused.
class DataManager : public Behaviour {
  VOXELLE_COMPONENT(DataManager)
  using DataDelegate = Multicast<>;
  using TextList = voxelle::TextList;

  static inline const std::string DATA_GAME_FILE = "DataGame";
  static inline const std::string PURCHASE_DATA = "PurchaseData";
  static inline const std::string LEVEL_UNLOCK_KEY = "levelunlock";
  static inline const std::string CHARACTER_UNLOCK_KEY = "CharacterUnlock";
  static inline const std::string COIN_KEY = "Coin";
  static inline const std::string HINTPOINT_KEY = "HintPoint";
  static inline const std::string SAVEME_KEY = "SaveMe";
  static inline const std::string LEVEL_PLAYING_KEY = "LevelPlaying";
  static inline const std::string INVENTORY_KEY = "Inventory";
  // A list of text, one LevelRecord entry per won level. Saves from before it
  // simply lack the key: they load with no records.
  static inline const std::string LEVEL_RECORD_KEY = "LevelRecord";
  // Where an unreadable save is kept; it does not begin with "w" so the
  // level recovery ignores it.
  static inline const std::string DAMAGED_SUFFIX = ".damaged";

  static DataDelegate updateReferences;
  static DataDelegate initDelegate;
  static DataManager* instance;

  bool isFirstInit = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void Init();
  // An extra save moment: the win writes once more after its coins and
  // unlock are applied.
  void SaveNow() { _SaveToDisk(); }

  int GetCoin() const { return GetInt(COIN_KEY); }
  void SetCoin(int value) { SetDataWithKey(COIN_KEY, value); }
  int GetHintPoint() const { return GetInt(HINTPOINT_KEY); }
  void SetHintPoint(int value);
  int GetSaveMe() const { return GetInt(SAVEME_KEY); }
  void SetSaveMe(int value);

  void UnLockLevel(const std::string& name);
  bool CheckUnlockLevel(const std::string& name) const;
  void UnlockCharacter(const std::string& id);
  bool CheckUnlockCharacter(const std::string& id);

  using ItemList = std::shared_ptr<std::vector<std::string>>;
  // Stores that very list object: later changes to it reach the save too.
  void SetInventory(ItemList items);
  // The stored list object itself, or a new empty one (not stored) when none is.
  ItemList GetInventory();
  void SetLevelPlaying(const LevelData& level) { SetDataWithKey(LEVEL_PLAYING_KEY, level); }
  std::optional<LevelData> GetLevelPlaying() const;

  // The level's record ("w1.3"), or null when it was never won.
  std::optional<LevelRecord> GetLevelRecord(const std::string& level) const;
  // Folds a win into the level's record (memory only, like every setter).
  void KeepLevelRecord(const std::string& level, const LevelRecord& win);

  // Ignores an empty argument; writes the price file at once.
  void SavePricePurchase(const std::optional<PurchaseData::Dictionary>& prices);
  void SetStringData(const std::string& key, const std::string& value);
  void SetIntData(const std::string& key, int value);
  void SetFloatData(const std::string& key, float value);

  void SetDataWithKey(const std::string& key, GameValue value);
  const GameData& gameData() const { return _gameData; }

 private:
  int GetInt(const std::string& key) const;
  const TextList* GetList(const std::string& key) const;
  void _createSaveData();
  void _SaveToDisk();
  void _OnWin(const std::vector<std::string>&);
  void _NoteOddSaveFile();
  bool _KeepDamagedSave();

  void _SyncInventory();
  std::vector<std::string> _unlockedSkins;
  ItemList _inventory;  // shared with the player's inventory once handed out
  GameData _gameData;
};

}  // namespace voxelle
