#pragma once
// The virtual key codes that keyboard events carry. Letters and digits are their upper-case ASCII codes.
// A punctuation character has the code of its key on the US keyboard (shifted characters share it with
// their key's plain one: "!" has '1', ":" VK_OEM_1); a character without such a key (an umlaut, a symbol
// beyond ASCII) has none.

#include "platform/runtime/types.h"

constexpr Word VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
               VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
               VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45,
               VK_DELETE = 46, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
               VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_F12 = 123, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188,
               VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190, VK_OEM_1 = 186, VK_OEM_2 = 191, VK_OEM_3 = 192,
               VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222;
