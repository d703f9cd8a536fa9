#include <array>
#include <utility>

#include "platform/gui/virtual_keys.h"
#include "platform/qt/peer.h"

namespace detail {

namespace {
// Keys whose virtual code is not their character code. Where two keys share a code, the first one is what
// the code gives back (QtKeyFromVirtual).
constexpr std::array<std::pair<int, Word>, 54> kKeys = {{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Less, VK_OEM_COMMA}, {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Question, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7}, {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
}};
constexpr Word VK_NUMPAD9 = VK_NUMPAD0 + 9;

// Keypad keys other than the digits.
constexpr std::array<std::pair<int, Word>, 6> kKeypad = {{
    {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
}};
}  // namespace

Word VirtualKeyFromQt(int Key, Qt::KeyboardModifiers Modifiers) {
  if (Modifiers & Qt::KeypadModifier) {
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return static_cast<Word>(VK_NUMPAD0 + (Key - Qt::Key_0));
    for (const auto& [qt, vk] : kKeypad)
      if (qt == Key) return vk;
  }
  if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z)) return static_cast<Word>(Key);
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (Key - Qt::Key_F1));
  for (const auto& [qt, vk] : kKeys)
    if (qt == Key) return vk;
  return 0;
}

int QtKeyFromVirtual(Word Key) {
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return Key;
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return Qt::Key_0 + (Key - VK_NUMPAD0);
  for (const auto& [qt, vk] : kKeypad)
    if (vk == Key) return qt;
  if (Key >= VK_F1 && Key <= VK_F12) return Qt::Key_F1 + (Key - VK_F1);
  for (const auto& [qt, vk] : kKeys)
    if (vk == Key) return qt;
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers KeypadModifierOf(Word Key) {
  const bool keypad = (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) || Key == VK_ADD || Key == VK_SUBTRACT ||
                      Key == VK_MULTIPLY || Key == VK_DIVIDE || Key == VK_DECIMAL;
  return keypad ? Qt::KeypadModifier : Qt::NoModifier;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState s;
  if (Modifiers & Qt::ShiftModifier) s.Include(ssShift);
  if (Modifiers & Qt::AltModifier) s.Include(ssAlt);
  if (Modifiers & Qt::ControlModifier) s.Include(ssCtrl);
  if (Buttons & Qt::LeftButton) s.Include(ssLeft);
  if (Buttons & Qt::RightButton) s.Include(ssRight);
  if (Buttons & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

}  // namespace detail
