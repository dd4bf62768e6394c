#pragma once
#include <string>

namespace voxelle {

// The system clipboard as text fields see it. Until a platform installs
// its own, an in-memory one stands in (tests fill it with SetText).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;

  static Clipboard& Current();
  // Null puts the in-memory stand-in back. The caller keeps it alive.
  static void SetCurrent(Clipboard* clipboard);
};

}  // namespace voxelle
