#pragma once
#include <string>

#include "engine/core/Multicast.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/Text.h"

namespace voxelle {

// One line of editable text. A tap focuses it and puts the caret at the
// tapped character; while focused it takes the frame's typed text,
// Backspace, Delete, the arrow keys and Ctrl+V (from the platform's clipboard),
// never growing past characterLimit code points (0: no limit). Return, or
// a press anywhere else, ends the edit. Shown through textComponent; the
// placeholder is shown while the text is empty.
class InputField : public Selectable {
  VOXELLE_COMPONENT(InputField)
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  Multicast<std::string> onValueChanged;
  Multicast<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the limit; raises onValueChanged when it changes.
  void SetText(std::string text);

  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int index);
  void ActivateInputField();
  void DeactivateInputField();
  // The blinking caret is drawn in this half-second phase.
  bool caretVisible(double time) const;

  void OnPointerClick(const PointerEventData& e) override;
  void OnDeselect() override { DeactivateInputField(); }
  void Update() override;
  void OnEnable() override { Show(); }
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Insert(std::u32string chars);
  void Backspace();
  void DeleteForward();
  void Commit(std::u32string chars);
  void Show();
  int CaretFromScreen(Vec2 screen) const;

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace voxelle
