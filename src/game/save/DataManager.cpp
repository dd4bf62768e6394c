/*
 * Keeps the player's progress as one dictionary of keyed values and carries it to and from the
 * save file. Init loads the file, or sets a damaged one aside and builds a new save, then raises
 * initDelegate. After that, getters and setters work on memory, and _SaveToDisk writes it out on a
 * win, on a pause or on request. The inventory lives in a shared list beside the dictionary, so
 * _SyncInventory copies it in before each write. Prices and settings go to stores of their own.
 */
#include "game/save/DataManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/core/GameManager.h"
#include "game/save/FileData.h"
#include "game/ui/OptionUI.h"

namespace voxelle {

DataManager::DataDelegate DataManager::updateReferences;
DataManager::DataDelegate DataManager::initDelegate;
DataManager* DataManager::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] {
  DataManager::updateReferences.Clear();
  DataManager::initDelegate.Clear();
  DataManager::instance = nullptr;
}};

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
}  // namespace

void DataManager::Awake() { instance = this; }

void DataManager::Start() {
  // The win is a save moment; the store never unsubscribes.
  GameManager::winGameDelegate += GameManager::EventDelegate::Handler::Bind(this, &DataManager::_OnWin);
}

void DataManager::OnDestroy() {
  GameManager::winGameDelegate -= GameManager::EventDelegate::Handler::Bind(this, &DataManager::_OnWin);
  // Another store may have taken the pointer in its own Awake; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) _SaveToDisk();
}

void DataManager::_OnWin(const std::vector<std::string>&) { _SaveToDisk(); }

void DataManager::Init() {
  _NoteOddSaveFile();
  auto loaded = FileData::LoadFile<GameData>(DATA_GAME_FILE);
  if (!loaded) {
    // The damaged file has to move before _createSaveData runs, since that writes the new save
    // under the same name.
    const bool setAside = _KeepDamagedSave();
    _createSaveData();
    // No new save could be written (a read-only or full disk): the old file
    // goes back, so the disk holds what it held.
    if (setAside && !FileData::Exists(DATA_GAME_FILE))
      FileData::Rename(DATA_GAME_FILE + DAMAGED_SUFFIX, DATA_GAME_FILE);
    Log::Error("[Data] Player Data got problem :( sorry to create new one.");
    Log::Error("[Data] " + loaded.error().ToString());
  } else if (!loaded->has_value() || !(*loaded)->data.has_value()) {
    // No file at all, or a record without a dictionary: a new save is made and nothing is set
    // aside.
    _createSaveData();
  } else {
    _gameData = std::move(**loaded);
  }
  // The cached list belongs to the data held before; dropping it makes GetInventory rebuild from
  // the dictionary now in place.
  _inventory.reset();
  _unlockedSkins.clear();
  if (const TextList* skins = GetList(CHARACTER_UNLOCK_KEY)) _unlockedSkins = skins->items();
  // Raised last, so handlers already see the loaded or new data.
  initDelegate.Raise();
}

void DataManager::_NoteOddSaveFile() {
  // Either is replaced by a plain file at the next save moment.
  switch (FileData::KindOf(DATA_GAME_FILE)) {
    case FileSystem::Kind::Link:
      Log::Warning("[Data] " + DATA_GAME_FILE + " is a symbolic link; the next save replaces the link with a plain file");
      break;
    case FileSystem::Kind::Other:
      Log::Warning("[Data] " + DATA_GAME_FILE + " is not a plain file (a pipe, a device or a folder); it is set aside");
      break;
    default: break;
  }
}

// True only when the file was really moved, which tells Init that there is something to put back
// if the new save can't be written.
bool DataManager::_KeepDamagedSave() {
  // The damaged file stays beside the new save for support to look at. It is
  // moved, not read: a file too large to read is kept all the same.
  if (FileData::KindOf(DATA_GAME_FILE) == FileSystem::Kind::Missing) return false;
  std::string error;
  if (!FileData::Rename(DATA_GAME_FILE, DATA_GAME_FILE + DAMAGED_SUFFIX, &error)) {
    Log::Error("[Data] the unreadable save could not be kept as " + DATA_GAME_FILE + DAMAGED_SUFFIX + ": " + error);
    return false;
  }
  Log::Warning("[Data] the unreadable save was kept as " + DATA_GAME_FILE + DAMAGED_SUFFIX);
  return true;
}

void DataManager::_createSaveData() {
  _gameData = GameData{};
  _gameData.data.emplace();
  // This list must exist before the file loop below, because UnLockLevel adds nothing when it is
  // missing. A snapshot file named "w1.3" then unlocks "w1.3", while "DataGame" is passed over for
  // its first letter.
  SetDataWithKey(LEVEL_UNLOCK_KEY, TextList{"w1.0"});
  SetDataWithKey(CHARACTER_UNLOCK_KEY, TextList{"cube"});
  SetDataWithKey(COIN_KEY, 0);
  SetDataWithKey(HINTPOINT_KEY, 10);
  SetDataWithKey(SAVEME_KEY, 3);
  SetDataWithKey(LEVEL_PLAYING_KEY, LevelData("w1", "0"));
  // Levels come back from the per-level snapshot files named after them.
  for (const auto& name : FileData::GetNamesFile())
    if (!name.empty() && name[0] == 'w') UnLockLevel(name);
  _SaveToDisk();
  OptionUI::InitSettings();
  isFirstInit = true;
}

void DataManager::_SaveToDisk() {
  // Before Init there may be no dictionary; a pause at that point must not replace the file on
  // disk with an empty record.
  if (!_gameData.data) return;
  // Holders of the shared list may have changed it since the last write, and the dictionary
  // doesn't know of that until this copy.
  _SyncInventory();
  // A failed write keeps the last good file and the game goes on.
  if (auto status = FileData::SaveFile(_gameData, DATA_GAME_FILE); !status)
    Log::Error("[Data] could not write the save: " + status.error().ToString());
}

// A missing dictionary or key gives 0 silently, and a value of another type gives 0 with an error
// logged, so callers can't tell a stored 0 from an absent one.
int DataManager::GetInt(const std::string& key) const {
  if (!_gameData.data) return 0;
  const GameValue* v = _gameData.data->Find(key);
  if (v == nullptr) return 0;
  if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
  Log::Error("[Data] the value under '" + key + "' is not a number");
  return 0;
}

// The result points into the dictionary, or is null when the key is absent or holds another type.
// Callers that change a list copy it first and store the copy.
const TextList* DataManager::GetList(const std::string& key) const {
  if (!_gameData.data) return nullptr;
  const GameValue* v = _gameData.data->Find(key);
  return v ? std::get_if<TextList>(v) : nullptr;
}

// Creates the dictionary when there is none, so setters work before Init, though Init then
// replaces whatever they stored.
void DataManager::SetDataWithKey(const std::string& key, GameValue value) {
  if (!_gameData.data) _gameData.data.emplace();
  _gameData.data->Set(key, std::move(value));
}

void DataManager::SetHintPoint(int value) {
  SetDataWithKey(HINTPOINT_KEY, value);
  // Raised after the value is stored, so a handler that reads it back gets the new one.
  updateReferences.Raise();
}

void DataManager::SetSaveMe(int value) {
  SetDataWithKey(SAVEME_KEY, value);
  updateReferences.Raise();
}

void DataManager::UnLockLevel(const std::string& name) {
  if (GameManager::Instance) GameManager::Instance->RewardSaveMe();
  const TextList* current = GetList(LEVEL_UNLOCK_KEY);
  if (current == nullptr) return;
  TextList list = *current;
  list.Add(name);
  SetDataWithKey(LEVEL_UNLOCK_KEY, std::move(list));
}

bool DataManager::CheckUnlockLevel(const std::string& name) const {
  const TextList* list = GetList(LEVEL_UNLOCK_KEY);
  return list != nullptr && list->Contains(name);
}

// Ids are lowered here and in CheckUnlockCharacter, so "Cube" and "cube" are one skin. A skin
// already in the list changes nothing.
void DataManager::UnlockCharacter(const std::string& id) {
  const std::string key = Lower(id);
  const TextList* current = GetList(CHARACTER_UNLOCK_KEY);
  if (current == nullptr || current->Contains(key)) return;
  TextList list = *current;
  list.Add(key);
  // Copied before the list is moved into the dictionary on the next line, after which its contents
  // can't be relied on.
  _unlockedSkins = list.items();
  SetDataWithKey(CHARACTER_UNLOCK_KEY, std::move(list));
}

bool DataManager::CheckUnlockCharacter(const std::string& id) {
  const TextList* list = GetList(CHARACTER_UNLOCK_KEY);
  if (list == nullptr) return false;
  _unlockedSkins = list->items();
  return list->Contains(Lower(id));
}

// A null argument drops the cached list but leaves the stored entry alone, so the next
// GetInventory rebuilds from that entry.
void DataManager::SetInventory(ItemList items) {
  _inventory = std::move(items);
  _SyncInventory();
}

DataManager::ItemList DataManager::GetInventory() {
  if (_inventory) return _inventory;
  const TextList* list = GetList(INVENTORY_KEY);
  if (list == nullptr) return std::make_shared<std::vector<std::string>>();
  // Built once from the stored text; later calls hand out this same object, which is how changes
  // made by its holders reach _SyncInventory.
  _inventory = std::make_shared<std::vector<std::string>>(list->items());
  return _inventory;
}

void DataManager::_SyncInventory() {
  // Null means the list was never loaded or set, so the stored entry stays. An empty list is
  // different: it overwrites the entry with nothing.
  if (!_inventory) return;
  TextList list;
  for (const auto& i : *_inventory) list.Add(i);
  SetDataWithKey(INVENTORY_KEY, std::move(list));
}

std::optional<LevelData> DataManager::GetLevelPlaying() const {
  if (!_gameData.data) return std::nullopt;
  const GameValue* v = _gameData.data->Find(LEVEL_PLAYING_KEY);
  if (v == nullptr) return std::nullopt;
  if (const auto* l = std::get_if<LevelData>(v)) return *l;
  return std::nullopt;
}

// Entries that don't parse are skipped, and the first one that matches the level is the answer.
std::optional<LevelRecord> DataManager::GetLevelRecord(const std::string& level) const {
  const TextList* list = GetList(LEVEL_RECORD_KEY);
  if (list == nullptr) return std::nullopt;
  for (const std::string& entry : list->items())
    if (auto parsed = LevelRecord::FromEntry(entry); parsed && parsed->first == level) return parsed->second;
  return std::nullopt;
}

// Rebuilds the whole list and puts this level's entry at the end. With "w1.3 12 2 3 8" stored, a
// win of 10 moves and 1 coin of 3 at par 8 gives "w1.3 10 2 3 8".
void DataManager::KeepLevelRecord(const std::string& level, const LevelRecord& win) {
  TextList list;
  LevelRecord kept = win;
  if (const TextList* current = GetList(LEVEL_RECORD_KEY)) {
    for (const std::string& entry : current->items()) {
      const auto parsed = LevelRecord::FromEntry(entry);
      // Other levels' entries stay as they are, unreadable ones included.
      if (parsed && parsed->first == level)
        kept = parsed->second.With(win);
      else
        list.Add(entry);
    }
  }
  list.Add(kept.Entry(level));
  SetDataWithKey(LEVEL_RECORD_KEY, std::move(list));
}

void DataManager::SavePricePurchase(const std::optional<PurchaseData::Dictionary>& prices) {
  if (!prices) return;
  PurchaseData record;
  record.prices = *prices;
  if (auto status = FileData::SaveFile(record, PURCHASE_DATA); !status)
    Log::Error("[Data] could not write the price list: " + status.error().ToString());
  // Listeners are told even when the write failed.
  updateReferences.Raise();
}

// This setter and the two below write to GamePrefs and leave the dictionary alone, so the values
// don't depend on _SaveToDisk.
void DataManager::SetStringData(const std::string& key, const std::string& value) {
  GamePrefs().SetString(key, value);
  updateReferences.Raise();
}
void DataManager::SetIntData(const std::string& key, int value) {
  GamePrefs().SetInt(key, value);
  updateReferences.Raise();
}
void DataManager::SetFloatData(const std::string& key, float value) {
  GamePrefs().SetFloat(key, value);
  updateReferences.Raise();
}

}  // namespace voxelle
