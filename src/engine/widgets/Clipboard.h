#pragma once
#include <string>

namespace voxelle {

// The system clipboard as text fields see it (the runtime's table of
// services holds the platform's).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// A clipboard of the program's own, for platforms without a system one.
class MemoryClipboard : public Clipboard {
 public:
  std::string GetText() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace voxelle
