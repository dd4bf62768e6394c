#include "engine/widgets/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/widgets/Clipboard.h"
#include "engine/widgets/Utf8.h"

namespace voxelle {

namespace {

bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F; }

double Now() { return Runtime::HasCurrent() ? Runtime::Current().time().time : 0; }

}  // namespace

void InputField::SetText(std::string text) {
  std::u32string chars = Utf8::Decode(text);
  if (characterLimit > 0 && chars.size() > std::size_t(characterLimit)) chars.resize(std::size_t(characterLimit));
  Commit(std::move(chars));
}

void InputField::Commit(std::u32string chars) {
  std::string encoded = Utf8::Encode(chars);
  caret_ = std::clamp(caret_, 0, int(chars.size()));
  const bool changed = encoded != text_;
  text_ = std::move(encoded);
  Show();
  if (changed) onValueChanged.Raise(text_);
}

void InputField::SetCaretPosition(int index) {
  caret_ = std::clamp(index, 0, int(Utf8::Decode(text_).size()));
  focusTime_ = Now();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!focused_) SetCaretPosition(int(Utf8::Decode(text_).size()));
  focused_ = true;
  focusTime_ = Now();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Raise(text_);
}

bool InputField::caretVisible(double time) const {
  return focused_ && std::fmod(std::max(0.0, time - focusTime_), 1.0) < 0.5;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

int InputField::CaretFromScreen(Vec2 screen) const {
  const Text* t = textComponent.get();
  if (t == nullptr) return int(Utf8::Decode(text_).size());
  const RectGeometry g = t->geometry();
  Vec2 local;
  if (!g.ScreenToLocal(screen, local)) return caret_;
  const TextLayout layout = t->Layout();
  int index = int(Utf8::Decode(text_).size());
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (local.x < glyph.pen.x + glyph.advance * 0.5f) {
      index = int(glyph.source);
      break;
    }
  }
  return index;
}

void InputField::OnPointerClick(const PointerEventData& e) {
  if (!IsInteractable()) return;
  ActivateInputField();
  SetCaretPosition(CaretFromScreen(e.position));
}

void InputField::Insert(std::u32string chars) {
  std::u32string current = Utf8::Decode(text_);
  std::erase_if(chars, [](char32_t c) { return !Printable(c); });
  if (characterLimit > 0) {
    const std::size_t room = std::size_t(characterLimit) > current.size() ? std::size_t(characterLimit) - current.size() : 0;
    if (chars.size() > room) chars.resize(room);
  }
  if (chars.empty()) return;
  current.insert(std::size_t(caret_), chars);
  caret_ += int(chars.size());
  Commit(std::move(current));
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  std::u32string current = Utf8::Decode(text_);
  current.erase(std::size_t(caret_ - 1), 1);
  --caret_;
  Commit(std::move(current));
}

void InputField::DeleteForward() {
  std::u32string current = Utf8::Decode(text_);
  if (std::size_t(caret_) >= current.size()) return;
  current.erase(std::size_t(caret_), 1);
  Commit(std::move(current));
}

void InputField::Update() {
  if (!focused_ || !Runtime::HasCurrent()) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const Input& in = Runtime::Current().input();
  // Typed text may carry backspaces and line ends, as phone keyboards send them.
  const std::u32string typed = Utf8::Decode(in.inputString());
  bool sawBackspace = false;
  std::u32string run;
  for (char32_t c : typed) {
    if (c == U'\b' || c == U'\n' || c == U'\r') {
      Insert(std::exchange(run, {}));
      if (c == U'\b') {
        sawBackspace = true;
        Backspace();
      } else {
        DeactivateInputField();
        return;
      }
    } else {
      run.push_back(c);
    }
  }
  Insert(run);
  if (in.GetKeyDown(Key::Backspace) && !sawBackspace) Backspace();
  if (in.GetKeyDown(Key::Delete)) DeleteForward();
  if (in.GetKeyDown(Key::LeftArrow)) SetCaretPosition(caret_ - 1);
  if (in.GetKeyDown(Key::RightArrow)) SetCaretPosition(caret_ + 1);
  const bool control = in.GetKey(Key::LeftControl) || in.GetKey(Key::RightControl);
  if (control && in.GetKeyDown(Key::V)) {
    Clipboard* clipboard = Runtime::Current().platform().clipboard;
    std::u32string pasted = Utf8::Decode(clipboard ? clipboard->GetText() : std::string());
    // One line: pasted line breaks become spaces.
    for (char32_t& c : pasted)
      if (c == U'\n' || c == U'\r' || c == U'\t') c = U' ';
    Insert(std::move(pasted));
  }
  if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(textComponent);
  map.Remap(placeholder);
}

}  // namespace voxelle
