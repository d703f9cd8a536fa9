#include "suite/foundation/streams/stream_numbers.h"

#include <bit>
#include <cstdint>

#include "platform/runtime/exceptions.h"

namespace {

template <int N>
void WriteLittleEndian(TStream& Stream, std::uint64_t Bits) {
  unsigned char bytes[N];
  for (int i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(Bits >> (8 * i));
  Stream.WriteBuffer(bytes, N);
}

template <int N>
std::uint64_t ReadLittleEndian(TStream& Stream, bool& Error) {
  unsigned char bytes[N] = {};
  Int64 got = 0;
  try {
    while (got < N) {
      const Int64 n = Stream.Read(bytes + got, N - got);
      if (n <= 0) break;
      got += n;
    }
  } catch (const Exception&) {
  }
  Error = got != N;
  std::uint64_t bits = 0;
  for (int i = 0; i < N; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return bits;
}

}  // namespace

void WriteDoubleToStream(TStream& Stream, double Value) {
  WriteLittleEndian<8>(Stream, std::bit_cast<std::uint64_t>(Value));
}

void WriteInt32ToStream(TStream& Stream, Integer Value) {
  WriteLittleEndian<4>(Stream, static_cast<std::uint32_t>(Value));
}

double ReadDoubleFromStream(TStream& Stream, bool& Error) {
  return std::bit_cast<double>(ReadLittleEndian<8>(Stream, Error));
}

Integer ReadInt32FromStream(TStream& Stream, bool& Error) {
  return static_cast<Integer>(static_cast<std::uint32_t>(ReadLittleEndian<4>(Stream, Error)));
}
