/*
 * Builds a titled card with a line of text and a Back button on a hidden panel, and returns both
 * panel and card so that more can be added.
 */
#include "game/ui/panels/FramePanel.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/widgets/Text.h"
#include "game/ui/UiKit.h"

namespace voxelle {

using namespace uikit;

FramePanel FramePanel::Build(SceneObject* root, const char* name, const std::string& title, const std::string& body,
                             std::function<void()> back) {
  SceneObject* p = Panel(root, name);
  SceneObject* card = Card(p, "Card", {900, 900});
  Label(Node(card, "Title", {0.5f, 1}, {820, 140}, {0, -110}), title, 80);
  Text* line = Label(Node(card, "Body", {0.5f, 0.5f}, {780, 400}, {0, 40}), body, 44);
  line->color = Rgba(1, 1, 1, 0.8f);
  // back must hold a callable, as it is hooked up unchecked.
  MakeButton(card, "Back", "Back", {0.5f, 0}, {420, 140}, {0, 130}, kGrey, std::move(back));
  p->SetActive(false);
  return {p, card};
}

}  // namespace voxelle
