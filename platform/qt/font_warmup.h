#pragma once
// The start of the font system, begun on a thread of its own while the application object is being made and the
// program reads its settings: the font configuration (its files parsed, its font caches mapped) is by far the
// dearest step of the first text a window draws, and nothing before that text needs it.

namespace detail {

// Begins loading the font configuration on a worker thread, once per process; does nothing when the toolkit
// does not use the system's font configuration library.
void StartFontWarmUp();
// Waits until the configuration begun by StartFontWarmUp is loaded (at once when none was begun or it is done).
// Called before the first use of a font, so that the toolkit does not load the configuration a second time.
void FinishFontWarmUp();

}  // namespace detail
