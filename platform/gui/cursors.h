#pragma once
// The screen's cursor: one cursor shown over every window of the program while it is not crDefault (the wait
// cursor during a long operation); crDefault lets each window show its own again. Negative numbers are the
// platform's standard cursors; positive numbers name pictures the program registers in the screen's cursor table.

#include <cstdint>
#include <string>
#include <vector>

using TCursor = int16_t;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crHourGlass = -11, crHandPoint = -21, crSizeAll = -22;

// A two-colour cursor picture: Rows top first, all of one length, '#' black, '.' white, ' ' clear. HotX, HotY are the
// 0-based pixel of the picture that marks the mouse position.
struct TCursorImage {
  std::vector<std::string> Rows;
  int HotX = 0;
  int HotY = 0;
};

TCursor ScreenCursor();
// An unknown number shows the arrow.
void SetScreenCursor(TCursor Value);

// Registers (or replaces) the picture of cursor Number. Throws std::invalid_argument when Number is not positive, the
// picture is empty, its rows differ in length or hold other characters, or the hot spot lies outside it.
void RegisterScreenCursor(TCursor Number, const TCursorImage& Image);
// The picture registered under Number, or nullptr.
const TCursorImage* RegisteredScreenCursor(TCursor Number);
