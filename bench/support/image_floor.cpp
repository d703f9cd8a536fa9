#include "bench/support/image_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/matrix/allocation.h"

namespace {

// The value after Label on the first line that starts with it; npos when there is none.
std::size_t LabelValue(std::string_view Text, std::string_view Label) {
  const std::size_t at = Text.find(Label);
  return at == std::string_view::npos ? at : at + Label.size();
}

template <class T>
T NumberAfter(std::string_view Text, std::string_view Label) {
  T v{};
  const std::size_t at = LabelValue(Text, Label);
  if (at != std::string_view::npos) std::from_chars(Text.data() + at, Text.data() + Text.size(), v);
  return v;
}

}  // namespace

void benchsupport::TFloorCellsFree::operator()(double* Cells) const noexcept { detail::FreeCells(Cells, Bytes); }

benchsupport::TFloorCube benchsupport::ParseImageFloor(const std::string& Source) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::vector<char> text(2 * kBlock);
  const int in = ::open(Source.c_str(), O_RDONLY);
  std::size_t have = 0;  // bytes of text[] not parsed yet
  bool eof = false;
  const auto Refill = [&](std::size_t Keep, std::size_t From) {
    std::memmove(text.data(), text.data() + From, Keep);
    have = Keep;
    while (!eof && have < text.size() / 2) {
      const ssize_t n = in < 0 ? 0 : ::read(in, text.data() + have, text.size() - have);
      if (n <= 0) eof = true;
      else have += static_cast<std::size_t>(n);
    }
  };
  Refill(0, 0);
  const std::string_view head(text.data(), have);
  TFloorCube cube;
  cube.Spectra = NumberAfter<std::size_t>(head, "##BLOCKS=");
  cube.Points = NumberAfter<std::size_t>(head, "##NPOINTS=");
  const auto yFactor = NumberAfter<double>(head, "##YFACTOR=");
  const std::size_t n = cube.Spectra;
  const std::size_t points = cube.Points;
  cube.Cells = std::unique_ptr<double[], TFloorCellsFree>(static_cast<double*>(detail::AllocateCells(cube.Bytes())),
                                                          TFloorCellsFree{cube.Bytes()});
  double* const cells = cube.Cells.get();
  // The spectra of a group, each as it is parsed, and the group's cells of each point, a cache line of them.
  constexpr std::size_t Group = 8;
  std::vector<double> rows(Group * points);
  std::size_t first = 0;  // the group's first spectrum
  const auto WriteGroup = [&](std::size_t Count) {
    for (std::size_t j = 0; j < points; ++j)
      for (std::size_t m = 0; m < Count; ++m) cells[j * n + first + m] = rows[m * points + j];
    first += Count;
  };
  std::size_t pos = 0;  // start of the next line in text[]
  std::size_t s = 0;
  std::size_t k = 0;
  bool inTable = false;
  for (;;) {
    const char* line = text.data() + pos;
    const char* stop = static_cast<const char*>(std::memchr(line, '\n', have - pos));
    if (stop == nullptr) {
      if (eof) break;
      Refill(have - pos, pos);
      pos = 0;
      continue;
    }
    pos = static_cast<std::size_t>(stop - text.data()) + 1;
    const char* const end = stop - (stop > line && stop[-1] == '\r');
    if (*line == '#') {
      inTable = std::string_view(line, static_cast<std::size_t>(end - line)) == "##XYDATA=(X++(Y..Y))";
      if (!inTable && k > 0) {
        if (++s - first == Group) WriteGroup(Group);
        k = 0;
      }
      continue;
    }
    if (!inTable || s >= n) continue;
    Int64 v = 0;
    const char* p = std::from_chars(line, end, v).ptr;  // the abscissa that starts the line
    while (p < end && k < points) {
      if (*p == '+') ++p;
      p = std::from_chars(p, end, v).ptr;
      rows[(s - first) * points + k++] = static_cast<double>(v) * yFactor;
    }
  }
  if (s > first) WriteGroup(s - first);
  if (in >= 0) ::close(in);
  return cube;
}
