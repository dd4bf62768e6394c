#pragma once
#include <string>

#include "engine/widgets/Clipboard.h"

namespace voxelle {

// The desktop's clipboard, through SDL's video subsystem (which must be up).
class SdlClipboard : public Clipboard {
 public:
  std::string GetText() const override;
  void SetText(const std::string& text) override;
};

}  // namespace voxelle
