#pragma once
// Laying out a form in code: a control of type T made with Form as its owner, on Parent, named, in the form's
// font, at the given bounds.

#include "platform/gui/forms.h"
#include "platform/runtime/types.h"

namespace detail {

template <class T>
T* PlaceControl(TForm* Form, TWinControl* Parent, const char* Name, Integer Left, Integer Top, Integer Width,
                Integer Height) {
  auto* c = new T(Form);
  c->SetName(Name);
  c->SetParent(Parent);
  c->SetFont(Form->Font());
  c->SetBounds(Left, Top, Width, Height);
  return c;
}

}  // namespace detail
