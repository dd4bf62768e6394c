#include "engine/widgets/Clipboard.h"

namespace voxelle {

namespace {

class MemoryClipboard : public Clipboard {
 public:
  std::string GetText() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

Clipboard* g_clipboard = nullptr;

}  // namespace

Clipboard& Clipboard::Current() {
  static MemoryClipboard standIn;
  return g_clipboard ? *g_clipboard : standIn;
}

void Clipboard::SetCurrent(Clipboard* clipboard) { g_clipboard = clipboard; }

}  // namespace voxelle
