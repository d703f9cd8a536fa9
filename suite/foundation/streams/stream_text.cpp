#include "suite/foundation/streams/stream_text.h"

#include <algorithm>

#include "platform/runtime/strings.h"

void WriteStringToStream(TStream& Stream, std::string_view S) {
  constexpr std::size_t ChunkSize = 4096;
  while (!S.empty()) {
    const std::size_t n = std::min(S.size(), ChunkSize);
    Stream.WriteBuffer(S.data(), static_cast<Int64>(n));
    S.remove_prefix(n);
  }
}

void WriteLineToStream(TStream& Stream, std::string_view S) {
  WriteStringToStream(Stream, S);
  Stream.WriteBuffer("\r\n", 2);
}

std::string ReadLineFromStream(TStream& Stream, bool& EndOfStream, int Mode) {
  EndOfStream = false;
  std::string line;
  unsigned char previous = 0;
  unsigned char b = 0;
  while (true) {
    if (Stream.Read(&b, 1) != 1) {
      EndOfStream = true;
      return line;
    }
    if (b >= 32 || b == 9) {
      line.push_back(static_cast<char>(b));
    } else {
      bool ends = false;
      switch (Mode) {
        case 0: ends = b == 10; break;
        case 1: ends = b == 13; break;
        case 2: ends = b == 10 || b == 13; break;
        case 3: ends = b == 13 && previous == 10; break;
        case 4: ends = b == 10 && previous == 13; break;
        default: break;
      }
      if (ends) return line;
    }
    previous = b;
  }
}

std::string SearchTextInStream(TStream& Stream, std::string_view Text, int& Found) {
  constexpr Int64 BlockSize = 256;
  Found = -1;
  const std::string wanted = LowerCase(Text);
  const Int64 start = Stream.Position();
  std::string buffer;
  std::string lowered;
  std::size_t match = std::string::npos;
  char block[BlockSize];
  while (match == std::string::npos) {
    const Int64 n = Stream.Read(block, BlockSize);
    // Only the new bytes and the tail that a match could share with them need searching again.
    const std::size_t from = lowered.size() >= wanted.size() ? lowered.size() - wanted.size() + 1 : 0;
    buffer.append(block, static_cast<std::size_t>(n));
    lowered += LowerCase(std::string_view(block, static_cast<std::size_t>(n)));
    if (!wanted.empty()) match = lowered.find(wanted, from);
    if (n < BlockSize) break;
  }
  if (match == std::string::npos) return buffer;
  Found = 0;
  const std::size_t end = match + wanted.size();
  Stream.SetPosition(start + static_cast<Int64>(end));
  buffer.resize(end);
  return buffer;
}
