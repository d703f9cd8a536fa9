// Every file form of the matrices: the first byte of the input chooses the form, the rest is the file.

#include <memory>

#include "platform/io/streams.h"
#include "suite/numerics/KRD_matrix.h"
#include "tests/fuzz/round_trip.h"

namespace {

template <class M>
std::unique_ptr<M> Make() {
  return std::make_unique<M>(nullptr);
}

// A 3 x 2 matrix with values (the three- and four-dimensional ones 2 x 2 x 2 (x 1)).
void Prepare(TMatrix& m) {
  m.Resize(3, 2);
  m.SetVal(2, 1, 1.5);
  m.SetVal(3, 2, -4);
}
void Prepare(TIntMatrix& m) {
  m.Resize(3, 2);
  m.SetVal(2, 1, 15);
  m.SetVal(3, 2, -4);
}
void Prepare(TMat3D& m) {
  m.Resize(2, 2, 2);
  m.SetVal(2, 1, 2, 0.25);
}
void Prepare(TMat4D& m) {
  m.Resize(2, 2, 2, 1);
  m.SetVal(2, 1, 2, 1, 0.25);
}

// The stream form written to a file (and read from its bytes by fuzz::LoadStream).
template <class M>
void SaveStream(M& m, const std::string& File) {
  TFileStream s(File, fmCreate);
  m.SaveToStream(s, 0, 0, 0, 0);
}

template <class M>
void Check(const fuzz::TFileForm<M>& Form, const std::string& Input) {
  fuzz::CheckFileForm(Form, Input, Make<M>);
}

template <class M>
fuzz::TFileForm<M> Binary2D() {
  return {[](M& m) { Prepare(m); },
          [](M& m, const std::string& f) {
            m.LoadBinary(f);
            return true;
          },
          [](M& m, const std::string& f) { m.SaveBinary(f); }};
}
template <class M>
fuzz::TFileForm<M> Table() {
  return {[](M& m) { Prepare(m); }, [](M& m, const std::string& f) { return m.LoadFromFile(f, true); },
          [](M& m, const std::string& f) { m.StoreOnFile(0, 0, 0, 0, f); }};
}
template <class M>
fuzz::TFileForm<M> Stream() {
  return {[](M& m) { Prepare(m); }, fuzz::LoadStream<M>, SaveStream<M>};
}
template <class M>
fuzz::TFileForm<M> Xml() {
  return {[](M& m) { Prepare(m); }, [](M& m, const std::string& f) { return m.LoadFromXMLFile(f, ""); },
          [](M& m, const std::string& f) { m.SaveAsXMLFile(f, "fuzz"); }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::string input = fuzz::InputFile(Data + 1, Size - 1);
  switch (Data[0] % 12) {
    case 0: Check(Binary2D<TMatrix>(), input); break;
    case 1: Check(Binary2D<TIntMatrix>(), input); break;
    case 2: Check(Table<TMatrix>(), input); break;
    case 3: Check(Table<TIntMatrix>(), input); break;
    case 4:
      Check(fuzz::TFileForm<TMatrix>{[](TMatrix& m) { Prepare(m); },
                                     [](TMatrix& m, const std::string& f) { return m.LoadFromFile(f, true, true); },
                                     [](TMatrix& m, const std::string& f) { m.StoreOnFile(0, 0, 0, 0, f); }, true,
                                     [](TMatrix& m, const std::string& f) { return m.LoadFromFile(f, true); }},
            input);
      break;
    case 5: Check(Stream<TMatrix>(), input); break;
    case 6: Check(Stream<TIntMatrix>(), input); break;
    case 7: Check(Xml<TMatrix>(), input); break;
    case 8: Check(Xml<TIntMatrix>(), input); break;
    case 9: Check(Xml<TMat3D>(), input); break;
    case 10: Check(Xml<TMat4D>(), input); break;
    case 11:
      Check(fuzz::TFileForm<TMat4D>{[](TMat4D& m) { Prepare(m); },
                                    [](TMat4D& m, const std::string& f) {
                                      m.LoadBinary(f, 0, 0);
                                      return true;
                                    },
                                    [](TMat4D& m, const std::string& f) {
                                      m.SaveBinary(f, 0, 0);
                                    }},
            input);
      break;
  }
  return 0;
}
