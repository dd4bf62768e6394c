#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace voxelle {

class Text;

// On-screen log of the last few messages, for testers without a console.
class Debugger : public Behaviour {
  VOXELLE_COMPONENT(Debugger)

  bool EnableUI = true;  // the log text is shown
  int MaxLines = 5;      // lines kept on screen

  // Found in the scene or created on first use; nothing once destroyed at shutdown.
  static Debugger* Instance();

  void ShowLog(const std::string& message);
  void DebugList(const std::vector<std::string>& list);

  const std::vector<std::string>& lines() const { return _log; }

  void Start() override;
  void OnDestroy() override;

 private:
  Text* _debugLog = nullptr;
  std::vector<std::string> _log;
};

}  // namespace voxelle
