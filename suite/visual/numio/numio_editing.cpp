// Keyboard editing of the text with validation after every edit, the clipboard keys, the caret's blink timer
// and the focus.

#include <algorithm>

#include "platform/graphics/clipboard.h"
#include "platform/gui/system_locale.h"
#include "platform/gui/timer.h"
#include "platform/gui/virtual_keys.h"
#include "suite/visual/numio/numio.h"

namespace {

constexpr Word VK_NUMPAD9 = VK_NUMPAD0 + 9;

Integer Clamp(Integer Index, const std::string& S) {
  return std::clamp(Index, 0, static_cast<Integer>(S.size()));
}

// The character that a key types, 0 for a key that types none. Shift turns "4", "5", "6" into the prefixes of
// the hexadecimal, binary and octal numbers.
char KeyCharacter(Word Key, bool Shifted) {
  char c = 0;
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F'))
    c = static_cast<char>(Key);
  else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
    c = static_cast<char>('0' + (Key - VK_NUMPAD0));
  else if (Key == VK_ADD || Key == VK_OEM_PLUS)
    c = '+';
  else if (Key == VK_SUBTRACT || Key == VK_OEM_MINUS)
    c = '-';
  else if (Key == VK_DECIMAL || Key == VK_OEM_COMMA)
    c = ',';
  else if (Key == VK_OEM_PERIOD)
    c = '.';
  if (Shifted && c == '4') return '$';
  if (Shifted && c == '5') return '%';
  if (Shifted && c == '6') return '&';
  return c;
}

}  // namespace

void TNumIO2::Beeper() const {
  if (FBeep) MessageBeep(0xFFFF);
}

bool TNumIO2::HasFocus() const { return Focused(); }

void TNumIO2::DeleteSelection() {
  const Integer b = Clamp(FSelBegin, FInBuffer);
  const Integer e = Clamp(FSelEnd, FInBuffer);
  if (e > b) FInBuffer.erase(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b));
}

void TNumIO2::InsertText(Integer At, const std::string& S) {
  FInBuffer.insert(static_cast<std::size_t>(Clamp(At, FInBuffer)), S);
}

void TNumIO2::EditWithControl(Word Key, bool& Changed) {
  const bool selection = FSelBegin < FSelEnd;
  const auto selected = [&] {
    const Integer b = Clamp(FSelBegin, FInBuffer);
    return FInBuffer.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(Clamp(FSelEnd, FInBuffer) - b));
  };
  switch (Key) {
    case 'C':
      if (selection) Clipboard()->SetAsText(selected());
      break;
    case 'V':
      if (Clipboard()->HasFormat(CF_TEXT)) {
        const std::string text = Clipboard()->AsText();
        FCaretPos = Clamp(FCaretPos, FInBuffer);
        InsertText(FCaretPos, text);
        FCaretPos += static_cast<Integer>(text.size());
        Changed = true;
      }
      break;
    case 'X':
      if (selection) {
        Clipboard()->SetAsText(selected());
        DeleteSelection();
        if (FInBuffer.empty()) SetValue(0);
        FCaretPos = FSelBegin;
        FSelEnd = FSelBegin;
        Changed = true;
      }
      break;
    default:
      Beeper();
  }
}

// False for a key without a meaning here.
bool TNumIO2::EditWithoutControl(Word Key, bool& Changed) {
  const auto length = static_cast<Integer>(FInBuffer.size());
  FCaretPos = Clamp(FCaretPos, FInBuffer);
  const auto cutSelection = [&] {
    DeleteSelection();
    if (FInBuffer.empty()) SetValue(0);
    FCaretPos = FSelBegin;
    FSelEnd = FSelBegin;
  };
  switch (Key) {
    case VK_BACK:
      if (FSelBegin < FSelEnd) {
        cutSelection();
        Changed = true;
      } else if (FCaretPos >= 1) {
        FInBuffer.erase(static_cast<std::size_t>(FCaretPos - 1), 1);
        --FCaretPos;
        Changed = true;
      }
      return true;
    case VK_DELETE:
      if (FSelBegin < FSelEnd) {
        cutSelection();
        Changed = true;
      } else if (FCaretPos < length) {
        FInBuffer.erase(static_cast<std::size_t>(FCaretPos), 1);
        Changed = true;
      }
      return true;
    case VK_TAB:
      // The window system moves the focus to the next control before the key reaches the control.
      return true;
    case VK_END:
      FCaretPos = length;
      return true;
    case VK_HOME:
      FCaretPos = 0;
      return true;
    case VK_LEFT:
    case VK_UP:
      if (FCaretPos > 0) --FCaretPos;
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      if (FCaretPos < length) ++FCaretPos;
      return true;
    default:
      break;
  }
  const char c = KeyCharacter(Key, FKeyShifted);
  if (c == 0) return false;
  if (FSelBegin < FSelEnd) {
    DeleteSelection();
    FCaretPos = FSelBegin;
    FSelEnd = FSelBegin;
  }
  FCaretPos = Clamp(FCaretPos, FInBuffer);
  InsertText(FCaretPos, std::string(1, c));
  ++FCaretPos;
  Changed = true;
  return true;
}

void TNumIO2::KeyDown(Word& Key, TShiftState Shift) {
  const Word k = Key;
  if (k == VK_SHIFT) {
    FKeyShifted = true;
  } else if (k == VK_CONTROL) {
    FKeyCntrl = true;
  } else if (!FReadOnly || (FKeyCntrl && k == 'C')) {
    const std::string oldText = FInBuffer;
    const Integer oldCaret = FCaretPos;
    bool changed = false;
    if (FKeyCntrl) {
      EditWithControl(k, changed);
    } else if (!EditWithoutControl(k, changed)) {
      Beeper();
    }
    const bool accepted = FInBuffer.empty() || FInBuffer == "-" || FInBuffer == "+" || CheckValidity(FInBuffer);
    if (!accepted) {
      FInBuffer = oldText;
      FCaretPos = oldCaret;
      changed = false;
      Beeper();
    }
    if (FInputFormat == itFixPoint) {
      if (FCaretPos > static_cast<Integer>(FInBuffer.size()) - FFixPointDecPlaces - 1) {
        FSelBegin = FCaretPos;
        FSelEnd = FCaretPos + 1;
      } else {
        FSelBegin = FSelEnd;
      }
    }
    FCaretVisib = true;
    if (changed) Changed();
    Repaint();
  }
  TCustomControl::KeyDown(Key, Shift);
}

void TNumIO2::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_SHIFT) FKeyShifted = false;
  if (Key == VK_CONTROL) FKeyCntrl = false;
  TCustomControl::KeyUp(Key, Shift);
}

void TNumIO2::StartCaret() {
  FCaretTimer->SetEnabled(false);
  FCaretVisib = true;
  FCaretTimer->SetEnabled(true);
  if (!FCaretTimer->Active()) {
    FCaretTimer->SetEnabled(false);
    detail::RaiseComponentError<EKRDNumIO2Error>(this, "no timer available");
  }
  Repaint();
}

void TNumIO2::StopCaret() {
  FCaretTimer->SetEnabled(false);
  FCaretVisib = false;
}

void TNumIO2::CaretTimerTick() {
  if (HasFocus())
    FCaretVisib = !FCaretVisib;
  else
    StopCaret();
  Repaint();
}

void TNumIO2::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  if (Value)
    StopCaret();
  else
    StartCaret();
  Repaint();
}

void TNumIO2::DoEnter() {
  if (!FReadOnly) StartCaret();
  TCustomControl::DoEnter();
}

void TNumIO2::SetFocus() {
  TCustomControl::SetFocus();
  if (!FReadOnly) StartCaret();
}

void TNumIO2::Click() {
  // A click reaches only a control on screen; the test keeps a click on a hidden form from raising.
  if (CanFocus()) SetFocus();
  if (!FReadOnly) StartCaret();
  TCustomControl::Click();
}
