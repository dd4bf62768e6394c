/*
 * Runs the panel that offers worlds for download. Build creates it hidden, together with the
 * button on the map's screen that opens it. Open swaps the two screens and starts _List, which
 * awaits the server's names and then has _ShowEntries make a button for each. A tapped entry
 * starts its download in LevelManager, and Update polls that status and redraws the line and bar
 * through _ShowDownload. Close ends the listing and brings the map's screen back.
 */
#include "game/worldmap/MoreWorlds.h"

#include <cstdio>

#include "engine/core/Api.h"
#include "engine/core/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/IconFactory.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiImage.h"
#include "game/catalogue/LevelManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"
#include "game/worldmap/ItemWorldDownLoad.h"
#include "game/worldmap/WorldMapFlow.h"

namespace voxelle {

using namespace uikit;

namespace {

// One decimal in units of 1024 bytes: 1536 becomes "1.5 KB".
std::string Kilobytes(long long bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f KB", double(bytes) / 1024.0);
  return text;
}

// What the listing found, said for a player.
std::string ListingLine(const ListingOutcome& o) {
  // Names come first, so worlds that were found are offered even when the listing also ended in a
  // timeout or an error.
  if (!o.names.empty()) return "Tap a world to download it.";
  if (o.end == ListingEnd::Time) return "The server did not answer in time.";
  if (o.error.find("404") != std::string::npos) return "No other worlds on the server.";
  return "The server cannot be reached: " + o.error;
}

}  // namespace

MoreWorlds* MoreWorlds::Build(SceneObject* canvasRoot, UIManager& ui) {
  SceneObject* panel = Stretch(canvasRoot, "MoreWorlds");
  Picture(panel, nullptr, kDim, true);
  auto* self = panel->AddComponent<MoreWorlds>();
  // Copied once, so ui.levelSelect must be set before Build runs; without it the panel gets no
  // button that opens it.
  self->levelSelect = ui.levelSelect;
  SceneObject* card = Node(panel, "Card", {0.5f, 0.5f}, {900, 1400});
  Picture(card, IconFactory::RoundedRect(225, 350, 12), kCard, true);
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -100}), "More worlds", 80);
  self->list = Node(card, "List", {0.5f, 1}, {780, 1000}, {0, -680});
  self->status = Label(Node(card, "Status", {0.5f, 0}, {820, 110}, {0, 330}), "", 40);
  SceneObject* track = Node(card, "Bar", {0.5f, 0}, {780, 36}, {0, 250});
  Picture(track, nullptr, Rgba(1, 1, 1, 0.15f));
  self->bar = Picture(Stretch(track, "Fill"), nullptr, kGreen);
  self->bar->fillMethod = UiImage::FillMethod::Horizontal;
  self->bar->fillAmount = 0;
  MakeLabelledButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 110}, kGrey, [self] { self->Close(); }, IconFactory::Arrow(64, IconFactory::Direction::Left));
  panel->SetActive(false);
  // This button lives outside the panel but captures its component, so the panel must last as long
  // as the map's screen.
  if (ui.levelSelect)
    MakeLabelledButton(ui.levelSelect, "MoreWorldsButton", "More worlds", {0.5f, 0}, {500, 130}, {0, 340}, kBlue,
                       [self] { self->Open(); }, IconFactory::Arrow(64, IconFactory::Direction::Down));
  return self;
}

void MoreWorlds::Open() {
  if (SoundManager::instance) SoundManager::instance->PlaySound("buttonClick");
  // The map's screen makes way: when it comes back the map is rebuilt if a world joined.
  if (levelSelect) levelSelect->SetActive(false);
  gameObject().SetActive(true);
  // Rows from an earlier visit are removed, or the new ones would be laid over them.
  for (const auto& child : list->children()) Destroy(child.get());
  _listed = false;
  // Remembers which download was current on opening, so that Update doesn't report an old result
  // as news.
  if (LevelManager::Instance) _downloadBefore = LevelManager::Instance->downloadStatus().outcome;
  status->text = "Looking for worlds on the server...";
  bar->fillAmount = 0;
  StartCoroutine(_List());
}

void MoreWorlds::Close() {
  // Stops a listing still under way, so it can't add rows after the panel has closed.
  StopAllCoroutines();
  gameObject().SetActive(false);
  if (levelSelect) levelSelect->SetActive(true);
}

Sequence MoreWorlds::_List() {
  // The result goes into a member, which stays valid while the coroutine is suspended.
  if (LevelManager* lm = LevelManager::Instance) co_await lm->_GetNamesDataServer(lm->pathServer, _listing);
  _listed = true;
  _ShowEntries();
}

void MoreWorlds::_ShowEntries() {
  // With no LevelManager nothing is awaited and done stays unset, so a reason is supplied for the
  // status line.
  if (!_listing.done) _listing.error = "no package server";
  int row = 0;
  for (const std::string& name : _listing.names) {
    if (row == kShownEntries) break;
    // Rows are 125 apart and 105 high: row 0 is centred at -60 and row 7 at -935, ending at -987.5
    // inside the 1000-high list. The handler is empty here because the real one needs the item,
    // which is added to the finished button.
    Button* b = MakeButton(list, "Get-" + name, name, {0.5f, 1}, {700, 105}, {0, -60.f - 125.f * float(row)}, kBlue, [] {});
    auto* item = b->gameObject().AddComponent<ItemWorldDownLoad>();
    item->SetWorld(name);
    // The item sits on the button's own object, so the captured pointer lives as long as the
    // button.
    b->onClick += [item] { item->OnClick(); };
    ++row;
  }
  status->text = ListingLine(_listing);
}

void MoreWorlds::Update() {
  const LevelManager* lm = LevelManager::Instance;
  // Compares outcome pointers, not contents, so downloading the same world again still counts as
  // new. The redraw repeats every update, which keeps the progress moving.
  if (lm && lm->downloadStatus().outcome && lm->downloadStatus().outcome != _downloadBefore) _ShowDownload();
}

// Relies on Update having checked that LevelManager exists, as Instance is used here without a
// test.
void MoreWorlds::_ShowDownload() {
  using Phase = LevelManager::DownloadStatus::Phase;
  using Joins = LevelManager::DownloadStatus::Joins;
  const auto& d = LevelManager::Instance->downloadStatus();
  const WebRequest* request = d.outcome ? &d.outcome->request : nullptr;
  const long long got = request ? request->received() : 0, total = request ? request->total() : 0;
  switch (d.phase) {
    case Phase::Running:
      status->text = "Downloading " + d.name + ": " + Kilobytes(got) + (total > 0 ? " of " + Kilobytes(total) : "");
      bar->color = kGreen;
      // An unknown total leaves the bar empty and avoids a division by zero; 256 of 1024 bytes
      // fills a quarter.
      bar->fillAmount = total > 0 ? float(double(got) / double(total)) : 0.f;
      break;
    case Phase::Failed:
      status->text = d.name + " could not be downloaded: " + d.error;
      bar->color = kRed;
      // A failure fills the whole bar in red, however far the download got.
      bar->fillAmount = 1;
      break;
    case Phase::Done:
      bar->color = kGreen;
      bar->fillAmount = 1;
      // Any outcome other than Now or AlreadyHere ends in the last text, which uses the package
      // name instead of a world title.
      status->text = d.joins == Joins::Now          ? WorldMapFlow::WorldTitle(d.world) + " is on the map now (" + Kilobytes(got) + ")."
                     : d.joins == Joins::AlreadyHere ? WorldMapFlow::WorldTitle(d.world) + " is already on the map."
                                                     : d.name + " was saved but cannot be read.";
      break;
    case Phase::None: break;
  }
}

}  // namespace voxelle
