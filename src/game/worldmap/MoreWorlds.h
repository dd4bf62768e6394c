#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/catalogue/packages/PackageListing.h"

namespace voxelle {

class SceneObject;
class Text;
class UIManager;
class UiImage;

// "More worlds" on the world map: a panel that lists the package server's
// worlds not on the device (awaited probes, bounded), one download entry
// (`ItemWorldDownLoad`) each, and a status line with the bytes, a progress
// bar and, on failure, the reason. A downloaded world joins the catalogue
// at once; the map shows it when the panel closes.
class MoreWorlds : public Behaviour {
  VOXELLE_COMPONENT(MoreWorlds)

  static constexpr int kShownEntries = 8;  // rows the card has room for

  // The "More worlds" button on the world map's screen and its panel.
  static MoreWorlds* Build(SceneObject* canvasRoot, UIManager& ui);

  void Open();
  void Close();
  void Update() override;

  SceneObject* levelSelect = nullptr;
  SceneObject* list = nullptr;
  Text* status = nullptr;
  UiImage* bar = nullptr;

 private:
  Sequence _List();
  void _ShowEntries();
  void _ShowDownload();
  ListingOutcome _listing;
  std::shared_ptr<const void> _downloadBefore;  // the download shown when the panel opened, not this time's
  bool _listed = false;
};

}  // namespace voxelle
