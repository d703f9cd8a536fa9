#include "module/seldir/dialog_services.h"

#include "module/Lingvar2000.h"

namespace {

TLingvar2000* Translator = nullptr;
bool EscCloses = true;

TLingvar2000& TableFree() {
  static TLingvar2000 translator("quarnelo");
  return translator;
}

}  // namespace

TLingvar2000& detail::SelDirTranslator() { return Translator != nullptr ? *Translator : TableFree(); }
void detail::SetSelDirTranslator(TLingvar2000* Value) { Translator = Value; }

bool detail::SelDirEscClosesDialogs() { return EscCloses; }
void detail::SetSelDirEscClosesDialogs(bool Value) { EscCloses = Value; }
