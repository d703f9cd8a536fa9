#pragma once
// Value types of the controls: mouse buttons, shift state, alignment, anchors, and the event signatures.

#include <functional>
#include <string>

#include "platform/graphics/enum_set.h"
#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };
enum TShiftStateMember : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TEnumSet<TShiftStateMember>;

enum TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
// How a control sits in its parent's client area; the parent lays out top, bottom, left, right, then client.
enum TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : Byte { akLeft, akTop, akRight, akBottom };
using TAnchors = TEnumSet<TAnchorKind>;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
// Key is a virtual key code (platform/gui/virtual_keys.h); a handler that sets it to 0 consumes the key.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key is the character typed, as its Unicode code point; a handler that sets it to 0 consumes it, one that
// sets another character types that one instead.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
