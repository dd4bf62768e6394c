#include "FuzzChecks.h"

#include <string_view>

#include "engine/prefs/Prefs.h"

namespace voxelle::fuzz {

std::string CheckPrefs(Input bytes) {
  auto prefs = Prefs::Parse(Text(bytes));
  if (!prefs) return {};
  const std::string written = prefs->Serialize();
  std::string error;
  auto back = Prefs::Parse(written, &error);
  if (!back) return "preferences we wrote do not read back (" + error + "):\n" + written;
  if (back->Serialize() != written) return "preferences do not write the same text twice";
  return {};
}

}  // namespace voxelle::fuzz
