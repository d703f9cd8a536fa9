#pragma once
// What the window system's own dialog that is open now shows, for tests: they look at it from a timer that runs
// inside the dialog's modal loop, and close it from there.

#include <string>
#include <vector>

#include "platform/runtime/types.h"

namespace detail {

struct TSystemDialogView {
  bool Open = false;
  std::string Title;
  // Whether it is the program's active window, the one that the typed keys go to.
  bool Active = false;
  // Whether it is minimised, as the program has heard from the window system.
  bool Minimized = false;
  // The texts of its push buttons, in the order of the window's children.
  std::vector<std::string> Buttons;
  // A file dialog: the entries listed in its detail view, the texts of the first one's columns, and the headers
  // of the columns that are narrower than their widest entry (whose texts show cut).
  Integer ListedEntries = 0;
  std::vector<std::string> FirstEntry;
  std::vector<std::string> CutColumns;
};

// The modal dialog of the window system that is open now (or the program's modal form); Open is False when there
// is none.
TSystemDialogView ProbeSystemDialog();
// Closes that dialog as its Cancel button does.
void CancelSystemDialog();

}  // namespace detail
