#include "tests/gen/jcamp_image.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"

namespace {

constexpr std::size_t MaxLine = 80;

void AppendInt(std::string& S, Int64 V, bool Signed) {
  char buf[24];
  char* p = buf;
  if (Signed && V >= 0) *p++ = '+';
  p = std::to_chars(p, buf + sizeof buf, V).ptr;
  S.append(buf, p);
}

// A hash of the three numbers, uniform in 0..2^32 - 1: noise that needs no state, so any ordinate can be asked.
std::uint32_t Mix(std::uint32_t Seed, std::uint32_t a, std::uint32_t b) {
  std::uint64_t h = (std::uint64_t{Seed} << 40) ^ (std::uint64_t{a} << 20) ^ b;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

}  // namespace

Int64 JcampImageStoredY(const TJcampImageSpec& Spec, Integer s, Integer k) {
  const double band = std::sin(0.004 * k + 0.0007 * s);
  const double noise = static_cast<double>(Mix(Spec.Seed, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(k)) % 200001) - 100000;
  double ring = 0;
  if (Spec.RingAmplitude != 0 && Spec.Width > 0 && Spec.Height > 0) {
    // Pixel s sits at column (s - 1) mod Width, row (s - 1) div Width, counted from 0.
    const double x = (s - 1) % Spec.Width - 0.5 * (Spec.Width - 1);
    const double y = (s - 1) / Spec.Width - 0.5 * (Spec.Height - 1);
    const double radius = std::min(Spec.Width, Spec.Height) / 3.0;
    const double width = std::max(radius / 3.0, 0.75);
    const double off = (std::hypot(x, y) - radius) / width;
    const double peak = (k - 0.5 * Spec.Points) / std::max(Spec.Points / 20.0, 1.0);
    ring = Spec.RingAmplitude * std::exp(-off * off - peak * peak);
  }
  return static_cast<Int64>(std::llround(550000000.0 + 400000000.0 * band + ring + noise));
}

Int64 WriteJcampImageFile(const std::string& FileName, const TJcampImageSpec& Spec) {
  const Integer n = Spec.Width * Spec.Height;
  const std::string firstX = FloatToStr(Spec.FirstX);
  const std::string deltaX = FloatToStr(Spec.DeltaX);
  const std::string lastX = FloatToStr(Spec.FirstX + (Spec.Points - 1) * Spec.DeltaX);
  const std::string yFactor = FloatToStr(Spec.YFactor);
  Int64 bytes = 0;
  TextFile F;
  AssignFile(F, FileName);
  Rewrite(F);
  auto line = [&](std::string_view S) {
    WriteLn(F, S);
    bytes += static_cast<Int64>(S.size()) + 2;
  };
  line("##TITLE=" + Spec.Title);
  line("##JCAMP-DX=4.24");
  line("##DATA TYPE=LINK");
  line("##BLOCKS=" + IntToStr(n));
  std::string text;
  for (Integer s = 1; s <= n; ++s) {
    line("##TITLE=" + Spec.Title + " pixel " + IntToStr(s));
    line("##JCAMP-DX=4.24");
    line("##DATA TYPE=INFRARED SPECTRUM");
    line("##XUNITS=1/CM");
    line("##YUNITS=ABSORBANCE");
    line("##FIRSTX=" + firstX);
    line("##LASTX=" + lastX);
    line("##DELTAX=" + deltaX);
    line("##XFACTOR=1");
    line("##YFACTOR=" + yFactor);
    line("##NPOINTS=" + IntToStr(Spec.Points));
    line("##FIRSTY=" + FloatToStr(static_cast<double>(JcampImageStoredY(Spec, s, 1)) * Spec.YFactor));
    line("##XYDATA=(X++(Y..Y))");
    Integer k = 1;
    while (k <= Spec.Points) {
      text.clear();
      AppendInt(text, std::llround(Spec.FirstX + (k - 1) * Spec.DeltaX), false);
      do {
        const std::size_t before = text.size();
        AppendInt(text, JcampImageStoredY(Spec, s, k), true);
        if (text.size() > MaxLine) {
          text.resize(before);
          break;
        }
        ++k;
      } while (k <= Spec.Points);
      line(text);
    }
    line("##END=");
  }
  line("##END=");
  CloseFile(F);
  return bytes;
}

std::string WriteJcampImageFile(const std::string& FileName, Integer Width, Integer Height, Integer Points) {
  TJcampImageSpec spec;
  spec.Width = Width;
  spec.Height = Height;
  spec.Points = Points;
  WriteJcampImageFile(FileName, spec);
  return FileName;
}

int JcampImageGeneratorMain(int argc, char** argv) {
  TJcampImageSpec spec;
  Integer values[4] = {spec.Width, spec.Height, spec.Points, static_cast<Integer>(spec.Seed)};
  if (argc != 2 && argc != 5 && argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: %s <file> [width height points [seed [ring amplitude]]]\n",
                 argc > 0 ? argv[0] : "generate");
    return 2;
  }
  if (argc == 7 && (!TryStrToFloat(argv[6], spec.RingAmplitude) || std::fabs(spec.RingAmplitude) > 4e8)) {
    std::fprintf(stderr, "not a ring amplitude of at most 4e8: %s\n", argv[6]);
    return 2;
  }
  for (int i = 2; i < std::min(argc, 6); ++i) {
    if (!TryStrToInt(argv[i], values[i - 2]) || values[i - 2] < 1) {
      std::fprintf(stderr, "not a positive integer: %s\n", argv[i]);
      return 2;
    }
  }
  if (static_cast<Int64>(values[0]) * values[1] > 2147483647) {
    std::fprintf(stderr, "width x height exceeds the largest block count\n");
    return 2;
  }
  spec.Width = values[0];
  spec.Height = values[1];
  spec.Points = values[2];
  spec.Seed = static_cast<std::uint32_t>(values[3]);
  try {
    const Int64 bytes = WriteJcampImageFile(argv[1], spec);
    std::printf("%s: %lld bytes\n", argv[1], static_cast<long long>(bytes));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
