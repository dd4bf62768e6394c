#include "engine/share/ShareSheet.h"

#include "engine/core/StaticState.h"

namespace voxelle {

namespace {
ShareSheet* g_current = nullptr;
StaticState::Registrar g_reset{[] { g_current = nullptr; }};
}  // namespace

ShareSheet* ShareSheet::Current() { return g_current; }
void ShareSheet::SetCurrent(ShareSheet* sheet) { g_current = sheet; }

}  // namespace voxelle
