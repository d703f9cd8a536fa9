#pragma once
// What the directory dialog takes from the host-exchange start-up: the host's translator (the one loaded with the
// host's language table) and the setting EscClosesDialogs. The start-up hands them over here; before it has, the
// dialog uses a translator without a table (texts come back as they are, the "LV_" prefix removed) and True.

class TLingvar2000;

namespace detail {

TLingvar2000& SelDirTranslator();
// nullptr returns to the translator without a table. The translator stays the caller's.
void SetSelDirTranslator(TLingvar2000* Translator);

bool SelDirEscClosesDialogs();
void SetSelDirEscClosesDialogs(bool Value);

}  // namespace detail
