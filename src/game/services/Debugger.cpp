#include "game/services/Debugger.h"

#include "engine/widgets/Text.h"
#include "game/services/FindOrCreate.h"

namespace voxelle {

namespace {
ClassWideInstance<Debugger> g_instance;
}

Debugger* Debugger::Instance() { return g_instance.Get("[Debugger]", true); }

void Debugger::Start() {
  _debugLog = GetComponent<Text>();
  ShowLog("Debugger ready.");
  if (_debugLog) _debugLog->SetEnabled(EnableUI);
}

void Debugger::OnDestroy() { g_instance.MarkQuitting(); }

void Debugger::ShowLog(const std::string& message) {
  if (_debugLog == nullptr || !_debugLog->enabled()) return;
  if (int(_log.size()) >= MaxLines && !_log.empty()) _log.erase(_log.begin());
  _log.push_back(message);
  std::string shown;
  for (const auto& line : _log) shown += "\n" + line;
  _debugLog->text = shown;
}

void Debugger::DebugList(const std::vector<std::string>& list) {
  for (const auto& line : list) {
    ShowLog(line);
    voxelle::Log::Info(line);
  }
}

}  // namespace voxelle
