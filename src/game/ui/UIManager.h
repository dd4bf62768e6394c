#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Sequence.h"

namespace voxelle {

class Template;
class Text;
class UiImage;

// The screen flow: owns the panels, changes screens behind a fade to black,
// follows the game's flow events and keeps the coin counters current.
class UIManager : public Behaviour {
  VOXELLE_COMPONENT(UIManager)

  using ShowUI = Multicast<>;

  static UIManager* instance;

  // Set by the scene; any may be absent (a scene without an interface).
  SceneObject* inGame = nullptr;
  SceneObject* rotationCamera = nullptr;
  SceneObject* main = nullptr;
  SceneObject* gameOverTable = nullptr;
  SceneObject* winTable = nullptr;
  SceneObject* aboutTable = nullptr;
  SceneObject* shop = nullptr;
  SceneObject* optionTable = nullptr;
  SceneObject* purchaseTable = nullptr;
  SceneObject* purchaseHintTable = nullptr;
  SceneObject* buttonsBottom = nullptr;
  // The world map's own screen (its title and back button); the 3D map
  // shows while it does.
  SceneObject* levelSelect = nullptr;
  SceneObject* coinText = nullptr;
  std::shared_ptr<Template> unlockCharacterUI;
  SceneObject* contentInventory = nullptr;
  std::shared_ptr<Template> itemInventory;
  std::vector<Text*> coinTexts;
  UiImage* fade = nullptr;
  Notifier QuitInGameNotifier;

  // Settings (the game's settings.json): where the link operations lead.
  std::string facebookPage, twitterPage;
  std::string storePageAndroid, storePageApple;
  std::string storePageOther;  // every other platform

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  // Screen changes behind a fade.
  void StartGame();
  // The victory panel's Next: the selected level, or the world map after the last one.
  void NextLevel();
  void GamePlay();
  void Exit(bool forced);
  void About();
  void BackAbout();
  void OpenShop();
  void ShopBack();
  void OpenWorldMap();
  void WorldMapBack();
  // The change under way behind the fade, and those queued, are dropped and
  // the fade is taken down at once: a level entered directly replaces them.
  void DropQueuedChanges();

  // Panels toggled at once.
  void OptionButton();
  void OptionBack();
  void PurchaseHintButton();
  void PurchaseHintBack();
  void PurchaseCoinButton();
  void PurchaseBack();

  void ActiveMain(bool active);
  void SetUIInGame(bool active);
  void Lose();
  void Win();
  // Every coin counter shows this balance at once.
  void UpdateCoin(int coin);
  // The balance grew by what the player just took: the counters tick up to it.
  void CountCoin(int coin);
  void ShowInventory(const std::vector<std::string>& items);
  void UnlockCharacter(const std::string& idCharacter);
  void LinkFaceBook();
  void LinkTweet();
  void LinkStore();

  Sequence DelayLose();
  Sequence DelayWin();

  bool fading() const { return fading_; }
  std::size_t pendingChanges() const { return _showUI.Count(); }

  // Kept true while the matching offer panel is shown.
  bool purchaseHintShown = false;
  bool purchaseReviveShown = false;
  int shownCoin = 0;
  int inventoryIcons = 0;
  std::string lastUnlockedCharacter;
  std::string lastOpenedPage;

 private:
  void _StartGame();
  void _GamePlay();
  void _Exit();
  void _About();
  void _BackAbout();
  void _OpenShop();
  void _ShopBack();
  void _OpenWorldMap();
  void _WorldMapBack();
  void _ExitToWorldMap();
  void _Queue(void (UIManager::*change)());
  Sequence _DoFade(UiImage* image, float timeIn, float timeOut);
  Sequence _DelayPanel(SceneObject* panel);
  void _SoundPick();
  void _OpenPage(const std::string& url);
  void _RegisterEvent();
  void _UnregisterEvent();
  static void _Show(SceneObject* o, bool active);

  ShowUI _showUI;
  bool fading_ = false;
  SequenceId fadeSequence_;
  Delegate<const std::vector<std::string>&> onStart_, onReplay_, onSaveMe_, onLose_, onWin_;
  Delegate<> onDie_, onRevivePackBought_;
};

}  // namespace voxelle
