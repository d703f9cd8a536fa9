#pragma once
// The check most harnesses make: an object in a known state loads the input; a refused load (False or an
// exception) leaves the object as its writer saw it before, and a load that succeeds gives an object whose
// writer's file loads into a fresh object that writes the same bytes again.

#include <exception>
#include <functional>
#include <string>

#include "platform/io/streams.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

template <class Obj>
struct TFileForm {
  std::function<void(Obj&)> Prepare;                     // the known state before the load
  std::function<bool(Obj&, const std::string&)> Load;   // False or an exception: refused
  std::function<void(Obj&, const std::string&)> Save;
  bool KeepsOnRefusal = true;                           // whether a refused load promises the object unchanged
  // Reads what Save wrote, when that is not Load (a reader of a form that the writer does not write).
  std::function<bool(Obj&, const std::string&)> Reload = {};
};

// The stream form's load: O reads a memory stream that holds the bytes of File, with its range checks on.
template <class Obj>
bool LoadStream(Obj& O, const std::string& File) {
  const std::string bytes = ReadFile(File);
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  s.SetPosition(0);
  return O.LoadFromStream(&s, true);
}

template <class Obj>
std::string SavedBytes(const TFileForm<Obj>& Form, Obj& O) {
  const std::string name = ScratchFile("saved");
  Form.Save(O, name);
  return ReadFile(name);
}

template <class Obj>
bool TryLoad(const TFileForm<Obj>& Form, Obj& O, const std::string& File, bool Reload = false) {
  try {
    return Reload && Form.Reload ? Form.Reload(O, File) : Form.Load(O, File);
  } catch (const std::exception&) {
    return false;
  }
}

template <class Obj, class Make>
void CheckFileForm(const TFileForm<Obj>& Form, const std::string& Input, Make&& MakeObj) {
  auto a = MakeObj();
  Form.Prepare(*a);
  const std::string before = SavedBytes(Form, *a);
  if (!TryLoad(Form, *a, Input)) {
    if (Form.KeepsOnRefusal) FUZZ_CHECK(SavedBytes(Form, *a) == before);
    return;
  }
  const std::string loaded = SavedBytes(Form, *a);
  const std::string again = ScratchFile("again");
  Form.Save(*a, again);
  auto b = MakeObj();
  FUZZ_CHECK(TryLoad(Form, *b, again, true));
  FUZZ_CHECK(SavedBytes(Form, *b) == loaded);
}

}  // namespace fuzz
