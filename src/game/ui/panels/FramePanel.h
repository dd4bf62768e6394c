#pragma once
#include <functional>
#include <string>

namespace voxelle {

class SceneObject;

// A panel whose content arrives later: its frame, title, a line and a back
// button; the purchase panels fill its card with their pack buttons. Built hidden.
struct FramePanel {
  SceneObject* panel = nullptr;
  SceneObject* card = nullptr;

  static FramePanel Build(SceneObject* root, const char* name, const std::string& title, const std::string& body,
                          std::function<void()> back);
};

}  // namespace voxelle
