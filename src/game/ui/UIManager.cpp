#include "game/ui/UIManager.h"

#include "engine/store/AppPlatform.h"

#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Template.h"
#include "engine/web/WebClient.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/Swarm.h"
#include "game/save/DataManager.h"
#include "game/catalogue/LevelManager.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerState.h"
#include "game/services/Analytic.h"
#include "game/services/SnapshotShare.h"
#include "game/shop/Purchaser.h"
#include "game/services/MailFeedback.h"
#include "game/shop/UnlockCharacterUI.h"
#include "game/services/SoundManager.h"
#include "game/ui/CountingNumber.h"
#include "game/ui/HideButton.h"

namespace voxelle {

UIManager* UIManager::instance = nullptr;

namespace {
StaticState::Registrar g_reset{[] { UIManager::instance = nullptr; }};

int SavedCoin() { return DataManager::instance ? DataManager::instance->GetCoin() : 0; }
}  // namespace

void UIManager::Start() {
  // A debug button is optional; without one nothing is bound.
  if (SceneObject* debug = gameObject().scene()->Find("DebugButton")) {
    if (auto* b = debug->GetComponent<Button>()) b->onClick += Delegate<>([] {
        if (Swarm* s = Swarm::Instance()) s->EnableDebugMode();
      });
  }
  // The feedback form's badge and buttons follow the saved send.
  if (aboutTable)
    if (auto* mail = aboutTable->GetComponent<MailFeedback>()) mail->ReLoad();
  _RegisterEvent();
}

void UIManager::OnDestroy() {
  _UnregisterEvent();
  if (instance == this) instance = nullptr;
}

void UIManager::_RegisterEvent() {
  onStart_ = [this](const std::vector<std::string>&) { UpdateCoin(SavedCoin()); };
  onReplay_ = [this](const std::vector<std::string>&) {
    UpdateCoin(SavedCoin());
    GamePlay();
  };
  onSaveMe_ = [this](const std::vector<std::string>&) { GamePlay(); };
  onLose_ = [this](const std::vector<std::string>&) {
    StartCoroutine(DelayLose());
    UpdateCoin(SavedCoin());
  };
  onWin_ = [this](const std::vector<std::string>&) { Win(); };
  onDie_ = [this] { SetUIInGame(false); };
  // Only a pack bought from the offer panel is spent at once; one bought elsewhere is kept.
  onRevivePackBought_ = [this] {
    if (!purchaseReviveShown) return;
    PurchaseBack();
    if (GameManager::Instance) GameManager::Instance->SaveMeOfCoin();
  };
  GameManager::startGameDelegate += onStart_;
  GameManager::rePlayGameDelegate += onReplay_;
  GameManager::saveMeGameDelegate += onSaveMe_;
  GameManager::loseGameDelegate += onLose_;
  GameManager::winGameDelegate += onWin_;
  PlayerControl::dieEvent += onDie_;
  Purchaser::buySaveMeComplete += onRevivePackBought_;
}

// The flow events outlive the scene; a destroyed manager must not be called.
void UIManager::_UnregisterEvent() {
  GameManager::startGameDelegate -= onStart_;
  GameManager::rePlayGameDelegate -= onReplay_;
  GameManager::saveMeGameDelegate -= onSaveMe_;
  GameManager::loseGameDelegate -= onLose_;
  GameManager::winGameDelegate -= onWin_;
  PlayerControl::dieEvent -= onDie_;
  Purchaser::buySaveMeComplete -= onRevivePackBought_;
}

void UIManager::_Show(SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

// --- screen changes behind a fade ------------------------------------------

void UIManager::_Queue(void (UIManager::*change)()) {
  // Without a fade overlay (a scene with no interface) the change happens at once.
  if (fade == nullptr) {
    (this->*change)();
    return;
  }
  _showUI += Delegate<>::Bind(this, change);
  const bool underWay = fading_;
  const SequenceId started = StartCoroutine(_DoFade(fade, 0.5f, 0.5f));
  if (!underWay) fadeSequence_ = started;
}

void UIManager::DropQueuedChanges() {
  _showUI.Clear();
  if (!fading_) return;
  StopCoroutine(fadeSequence_);
  fadeSequence_ = SequenceId();
  fading_ = false;
  if (fade == nullptr) return;
  fade->color = Rgba(0, 0, 0, 0);
  fade->raycastTarget = false;
  fade->gameObject().SetActive(false);
}

Sequence UIManager::_DoFade(UiImage* image, float timeIn, float timeOut) {
  if (fading_) co_return;
  image->gameObject().SetActive(true);
  image->raycastTarget = true;
  _SoundPick();
  fading_ = true;
  const ShowUI action = _showUI;
  float remainingOut = timeOut;
  float elapsedIn = 0;
  while (elapsedIn < timeIn) {
    elapsedIn = std::min(timeIn, elapsedIn + DeltaTime());
    const int alpha = int(elapsedIn / timeIn * 255.f);
    image->color = Rgba(0, 0, 0, float(alpha) / 255.f);
    co_await NextFrame{};
  }
  action();
  while (remainingOut > 0) {
    remainingOut = std::max(0.f, remainingOut - DeltaTime());
    const int alpha = int(remainingOut / timeOut * 255.f);
    image->color = Rgba(0, 0, 0, float(alpha) / 255.f);
    co_await NextFrame{};
  }
  _showUI.Clear();
  image->gameObject().SetActive(false);
  image->raycastTarget = false;
  fading_ = false;
}

void UIManager::StartGame() { _Queue(&UIManager::_StartGame); }
void UIManager::GamePlay() { _Queue(&UIManager::_GamePlay); }
void UIManager::About() { _Queue(&UIManager::_About); }
void UIManager::BackAbout() { _Queue(&UIManager::_BackAbout); }
void UIManager::OpenShop() { _Queue(&UIManager::_OpenShop); }
void UIManager::ShopBack() { _Queue(&UIManager::_ShopBack); }
void UIManager::OpenWorldMap() { _Queue(&UIManager::_OpenWorldMap); }
void UIManager::WorldMapBack() { _Queue(&UIManager::_WorldMapBack); }

void UIManager::Exit(bool forced) {
  if (!forced && (PlayerState::isLockController || (PlayerControl::Instance && PlayerControl::Instance->IsFalling()))) {
    Log::Info("[BackToHome] Skipped !");
    return;
  }
  if (Analytic::instance) Analytic::instance->BackActionLog();
  _Queue(&UIManager::_Exit);
  QuitInGameNotifier();
}

void UIManager::_StartGame() {
  if (GameManager::Instance) GameManager::Instance->StartGame();
  ActiveMain(false);
  SetUIInGame(true);
  _Show(shop, false);
  _Show(levelSelect, false);
}

void UIManager::NextLevel() {
  const LevelManager* levels = LevelManager::Instance;
  const bool hasNext = levels && !levels->nextLevel.worldName.empty() && !levels->nextLevel.levelName.empty();
  // With no level selected a start would resume the level just won.
  _Queue(hasNext ? &UIManager::_StartGame : &UIManager::_ExitToWorldMap);
}

void UIManager::_ExitToWorldMap() {
  _Exit();
  _OpenWorldMap();
  QuitInGameNotifier();
}

void UIManager::_GamePlay() {
  SetUIInGame(true);
  _Show(gameOverTable, false);
  ActiveMain(false);
  _Show(winTable, false);
}

void UIManager::_Exit() {
  ActiveMain(true);
  if (GameManager::Instance) {
    GameManager::Instance->ClearData();
    GameManager::Instance->SetState(GameState::None);
  }
  SetUIInGame(false);
  _Show(gameOverTable, false);
  _Show(winTable, false);
  if (LevelManager::Instance) LevelManager::Instance->ResetLight();
}

void UIManager::_About() {
  ActiveMain(false);
  _Show(purchaseTable, false);
  purchaseReviveShown = false;
  _Show(aboutTable, true);
}

void UIManager::_BackAbout() {
  ActiveMain(true);
  _Show(aboutTable, false);
}

void UIManager::_OpenShop() {
  _Show(coinText, true);
  ActiveMain(false);
  _Show(shop, true);
}

void UIManager::_ShopBack() {
  ActiveMain(true);
  _Show(shop, false);
  _Show(coinText, false);
}

void UIManager::_OpenWorldMap() {
  ActiveMain(false);
  _Show(levelSelect, true);
}

void UIManager::_WorldMapBack() {
  ActiveMain(true);
  _Show(levelSelect, false);
}

// --- panels toggled at once ---------------------------------------------------

void UIManager::OptionButton() {
  _Show(optionTable, true);
  _SoundPick();
}
void UIManager::OptionBack() {
  _Show(optionTable, false);
  _SoundPick();
}
void UIManager::PurchaseHintButton() {
  _Show(purchaseHintTable, true);
  purchaseHintShown = true;
  _SoundPick();
}
void UIManager::PurchaseHintBack() {
  _Show(purchaseHintTable, false);
  purchaseHintShown = false;
  _SoundPick();
}
void UIManager::PurchaseCoinButton() {
  _Show(purchaseTable, true);
  purchaseReviveShown = true;
  _SoundPick();
}
void UIManager::PurchaseBack() {
  _Show(purchaseTable, false);
  purchaseReviveShown = false;
  _SoundPick();
}

// --- helpers --------------------------------------------------------------------

void UIManager::ActiveMain(bool active) {
  _Show(main, active);
  _Show(buttonsBottom, active);
  if (active && LevelManager::Instance) LevelManager::Instance->ResetLight();
}

void UIManager::SetUIInGame(bool active) {
  _Show(inGame, active);
  _Show(rotationCamera, active);
  _Show(coinText, active);
  _Show(gameOverTable, false);
  _Show(winTable, false);
}

void UIManager::Lose() { StartCoroutine(DelayLose()); }

void UIManager::Win() {
  StartCoroutine(DelayWin());
  if (SoundManager::instance) SoundManager::instance->PlayVictory();
}

Sequence UIManager::DelayLose() { return _DelayPanel(gameOverTable); }
Sequence UIManager::DelayWin() { return _DelayPanel(winTable); }

Sequence UIManager::_DelayPanel(SceneObject* panel) {
  SetUIInGame(false);
  co_await WaitSeconds{0.15};
  if (auto* share = FindObjectOfType<SnapshotShare>()) share->ShowCapture(false);
  co_await WaitSeconds{0.7};
  _Show(panel, true);
}

void UIManager::UpdateCoin(int coin) {
  shownCoin = coin;
  for (Text* t : coinTexts)
    if (t != nullptr) CountingNumber::On(*t).SetAt(coin);
}

void UIManager::CountCoin(int coin) {
  shownCoin = coin;
  for (Text* t : coinTexts)
    if (t != nullptr) CountingNumber::On(*t).CountTo(coin);
}

void UIManager::ShowInventory(const std::vector<std::string>& items) {
  inventoryIcons = int(items.size());
  if (contentInventory == nullptr || itemInventory == nullptr) return;
  for (const auto& child : contentInventory->children()) Destroy(child.get());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SceneObject* icon = gameObject().scene()->Instantiate(itemInventory->root(), contentInventory);
    icon->transform().SetLocalScale({1, 1, 1});
  }
}

void UIManager::UnlockCharacter(const std::string& idCharacter) {
  lastUnlockedCharacter = idCharacter;
  if (unlockCharacterUI == nullptr) return;
  const SceneObject& tpl = unlockCharacterUI->root();
  SceneObject* overlay = gameObject().scene()->Instantiate(tpl, Vec3{}, tpl.transform().localRotation());
  if (auto* canvas = FindObjectOfType<Canvas>()) overlay->SetParent(&canvas->gameObject(), false);
  overlay->transform().SetLocalPosition({});
  overlay->transform().SetLocalEulerAngles({});
  overlay->transform().SetLocalScale({1, 1, 1});
  if (auto* unlock = overlay->GetComponent<UnlockCharacterUI>()) unlock->Unlock(idCharacter);
}

void UIManager::_OpenPage(const std::string& url) {
  if (url.empty()) {
    Log::Warning("[UIManager] no address for this page in the settings");
    return;
  }
  lastOpenedPage = url;
  if (WebClient* web = Services().web) web->OpenUrl(url);
}

void UIManager::LinkFaceBook() {
  _OpenPage(facebookPage);
  if (Analytic::instance) Analytic::instance->FeedbackLog("Facebook");
}
void UIManager::LinkTweet() {
  _OpenPage(twitterPage);
  if (Analytic::instance) Analytic::instance->FeedbackLog("Twitter");
}
void UIManager::LinkStore() {
  const RuntimePlatform p = AppPlatform::Current();
  _OpenPage(p == RuntimePlatform::Android ? storePageAndroid : AppPlatform::IsApple(p) ? storePageApple : storePageOther);
}

void UIManager::_SoundPick() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonClick();
}

}  // namespace voxelle
