#pragma once
// The runtime's I/O error codes that the text and record files raise with EInOutError.

namespace detail {

enum TInOutCode : int {
  ioReadBeyondEnd = 100,
  ioFileNotAssigned = 102,
  ioFileNotOpen = 103,
  ioNotOpenForInput = 104,
  ioNotOpenForOutput = 105,
  ioInvalidNumericFormat = 106,
  ioLineTooLong = 107  // a line longer than the text file's bound (TextFile::MaxLineLength)
};

}  // namespace detail
