// The glyph button in a file of its own: a program without one links no bitmap through the standard controls.

#include "platform/gui/stdctrls.h"
#include "platform/gui/stdctrls_peer.h"
#include "platform/runtime/rtti.h"

namespace {

const bool bitbtnClassesRegistered = RegisterClass<TBitBtn, TButton>("TBitBtn").Registered();

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) {
    if (HandleAllocated()) PushAllToPeer();
  };
}

void TBitBtn::PushAllToPeer() {
  TButton::PushAllToPeer();
  detail::PeerOf<detail::TButtonPeer>(*this)->SetGlyph(*FGlyph);
}
