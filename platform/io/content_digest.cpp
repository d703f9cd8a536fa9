#include "platform/io/content_digest.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/io/posix_file.h"

namespace {

// Four lanes over the bytes' 64-bit words (in the machine's order, the last one filled up with zeros), each word
// added times one odd constant, turned and multiplied by another; the lanes and the length are joined at the end.
constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull, Prime2 = 0xC2B2AE3D27D4EB4Full, Prime3 = 0x165667B19E3779F9ull;

constexpr std::uint64_t Turn(std::uint64_t V, int Bits) { return (V << Bits) | (V >> (64 - Bits)); }

}  // namespace

namespace detail {

TContentDigest::TContentDigest() : FLanes{Prime1 + Prime2, Prime2, 0, 0 - Prime1}, FBlock{} {}

void TContentDigest::Mix(const unsigned char* Block) {
  for (int lane = 0; lane < 4; ++lane) {
    std::uint64_t word;
    std::memcpy(&word, Block + lane * 8, sizeof word);
    FLanes[lane] = Turn(FLanes[lane] + word * Prime2, 31) * Prime1;
  }
}

void TContentDigest::Add(const void* Bytes, std::size_t Count) {
  const auto* p = static_cast<const unsigned char*>(Bytes);
  FTotal += Count;
  if (FFill > 0) {
    const std::size_t take = std::min(Count, sizeof FBlock - FFill);
    std::memcpy(FBlock + FFill, p, take);
    FFill += take;
    p += take;
    Count -= take;
    if (FFill < sizeof FBlock) return;
    Mix(FBlock);
    FFill = 0;
  }
  for (; Count >= sizeof FBlock; p += sizeof FBlock, Count -= sizeof FBlock) Mix(p);
  std::memcpy(FBlock, p, Count);
  FFill = Count;
}

std::string TContentDigest::Text() const {
  TContentDigest last = *this;
  if (last.FFill > 0) {
    std::memset(last.FBlock + last.FFill, 0, sizeof FBlock - last.FFill);
    last.Mix(last.FBlock);
  }
  const std::uint64_t* const lanes = last.FLanes;
  std::uint64_t h = Turn(lanes[0], 1) + Turn(lanes[1], 7) + Turn(lanes[2], 12) + Turn(lanes[3], 18);
  for (int lane = 0; lane < 4; ++lane) h = (h ^ (Turn(lanes[lane] * Prime2, 31) * Prime1)) * Prime1 + Prime3;
  h ^= FTotal * Prime3;
  h ^= h >> 33;
  h *= Prime2;
  h ^= h >> 29;
  h *= Prime3;
  h ^= h >> 32;
  static const char hex[] = "0123456789abcdef";
  std::string digest;
  for (int i = 16; i-- > 0;) digest += hex[(h >> (4 * i)) & 15];
  return digest;
}

std::string ContentDigest(const std::string& Name, int& Error) {
  const int fd = PosixOpen(Name, TPosixOpen::ReadOnly, Error, TPosixLinks::NoFollow);
  if (fd < 0) return "";
  TContentDigest digest;
  std::vector<unsigned char> buffer(std::size_t{1} << 20);
  Int64 n = 0;
  while ((n = PosixRead(fd, buffer.data(), static_cast<Int64>(buffer.size()), Error)) > 0)
    digest.Add(buffer.data(), static_cast<std::size_t>(n));
  PosixClose(fd);
  if (n < 0) return "";
  Error = 0;
  return digest.Text();
}

}  // namespace detail
