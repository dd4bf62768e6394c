#include "game/services/Debugger.h"

#include "engine/core/StaticState.h"
#include "engine/widgets/Text.h"
#include "game/services/FindOrCreate.h"

namespace voxelle {

namespace {
Ref<Debugger> g_instance;
InstanceSlot g_slot;
StaticState::Registrar g_reset{[] {
  g_instance = nullptr;
  g_slot.applicationIsQuitting = false;
}};
}  // namespace

Debugger* Debugger::Instance() { return FindOrCreateInstance<Debugger>(g_instance, g_slot, "[Debugger]", true); }

void Debugger::Start() {
  _debugLog = GetComponent<Text>();
  ShowLog("Debugger ready.");
  if (_debugLog) _debugLog->SetEnabled(EnableUI);
}

void Debugger::OnDestroy() { g_slot.applicationIsQuitting = true; }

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
