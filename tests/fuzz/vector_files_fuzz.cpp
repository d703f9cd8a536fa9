// The file forms of the vectors: the first byte of the input chooses the form, the rest is the file.

#include <memory>

#include "platform/io/streams.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/fuzz/round_trip.h"

namespace {

template <class V>
void Prepare(V& v) {
  v.Resize(3);
  v.SetVal(2, 5);
}

template <class V>
void SaveStream(V& v, const std::string& File) {
  TFileStream s(File, fmCreate);
  v.SaveToStream(s, 1, v.NrOfElem());
}

void StoreText(TVector& v, const std::string& File) { v.StoreOnFile(1, v.NrOfElem(), -2, File); }
void StoreText(TIntVector& v, const std::string& File) { v.StoreOnFile(1, v.NrOfElem(), File); }

template <class V>
void Check(const fuzz::TFileForm<V>& Form, const std::string& Input) {
  fuzz::CheckFileForm(Form, Input, [] { return std::make_unique<V>(nullptr); });
}

template <class V>
fuzz::TFileForm<V> Text() {
  return {Prepare<V>, [](V& v, const std::string& f) { return v.LoadFromFile(f, true); },
          [](V& v, const std::string& f) { StoreText(v, f); }};
}
template <class V>
fuzz::TFileForm<V> Stream() {
  return {Prepare<V>, fuzz::LoadStream<V>, SaveStream<V>};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::string input = fuzz::InputFile(Data + 1, Size - 1);
  switch (Data[0] % 5) {
    case 0: Check(Text<TVector>(), input); break;
    case 1: Check(Text<TIntVector>(), input); break;
    case 2: Check(Stream<TVector>(), input); break;
    case 3: Check(Stream<TIntVector>(), input); break;
    case 4:
      Check(fuzz::TFileForm<TVector>{Prepare<TVector>,
                                     [](TVector& v, const std::string& f) { return v.LoadFromFile(f, true, true); },
                                     [](TVector& v, const std::string& f) { StoreText(v, f); }, true,
                                     [](TVector& v, const std::string& f) { return v.LoadFromFile(f, true); }},
            input);
      break;
  }
  return 0;
}
