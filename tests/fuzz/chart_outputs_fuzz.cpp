// The chart's vector outputs (CopyToClipBoardWMF's SVG picture, PrintIt's PDF file) with hostile texts in the
// chart's caption, the axes' captions, inscriptions and tick texts, the text labels and a font's name: the SVG
// picture is well-formed XML, the PDF file is whole (its header, its cross-reference table where its trailer
// says, its end mark), and the chart keeps its texts and ends with painting on.
//
// Input: one byte of switches (bit 0 and 1: the X and the Y axis label their ticks with the tick texts; bit 2:
// black and white; bits 3..7: the labels' modes), then the texts, separated by the byte 0x1E: the chart's
// caption, the X and Y axis captions, inscriptions and tick texts, the name of the chart's font, then one text
// label per text.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/clipboard.h"
#include "platform/graphics/printer.h"
#include "suite/visual/KRD_dodari.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/xml_wellformed.h"

namespace {

constexpr char Separator = '\x1e';
constexpr std::size_t MaxLabels = 4;

std::vector<std::string> Texts(const std::uint8_t* Data, std::size_t Size) {
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < Size; ++i) {
    const char c = static_cast<char>(Data[i]);
    if (c == Separator)
      texts.emplace_back();
    else
      texts.back() += c;
  }
  return texts;
}

// The whole file: "%PDF-" first, "%%EOF" last, and the offset after "startxref" leads to the "xref" table.
bool PdfIsWhole(const std::string& Pdf) {
  if (Pdf.rfind("%PDF-", 0) != 0) return false;
  const std::size_t end = Pdf.rfind("%%EOF");
  if (end == std::string::npos || Pdf.find_first_not_of("\r\n", end + 5) != std::string::npos) return false;
  const std::size_t start = Pdf.rfind("startxref");
  if (start == std::string::npos) return false;
  const std::size_t offset = std::strtoull(Pdf.c_str() + start + 9, nullptr, 10);
  return offset < start && Pdf.compare(offset, 4, "xref") == 0;
}

// A chart whose axis settings change together, taken in once.
class TChart : public TCustomDOdari {
public:
  TChart() : TCustomDOdari(nullptr) {}
  using TCustomDOdari::ChangeAxisSettingsTogether;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::uint8_t switches = Data[0];
  std::vector<std::string> texts = Texts(Data + 1, Size - 1);
  texts.resize(std::max<std::size_t>(texts.size(), 8));
  const bool blackWhite = (switches & 4) != 0;

  TChart chart;
  chart.SetName("Chart1");
  chart.SetCaption(texts[0]);
  const std::vector<TScaleProps*> axes{chart.ScalePropsX(1), chart.ScalePropsY(1)};
  chart.ChangeAxisSettingsTogether([&] {
    for (std::size_t a = 0; a < axes.size(); ++a) {
      axes[a]->SetCaption(texts[1 + a]);
      axes[a]->SetScaleInscript(texts[3 + a]);
      axes[a]->SetUserTickText(texts[5 + a]);
      if ((switches >> a) & 1) axes[a]->SetLabelType(ftUserText);
    }
  });
  chart.Font()->SetName(texts[7]);
  std::vector<std::string> labels;
  for (std::size_t i = 8; i < texts.size() && labels.size() < MaxLabels; ++i) {
    const auto n = static_cast<double>(labels.size());
    const Integer ix = chart.AddTextLabel(0.2 + 0.2 * n, 0.3 + 0.1 * n, clBlue, texts[i], 0);
    FUZZ_CHECK(ix > 0);
    chart.TextLabels(ix)->SetMode(static_cast<TTxtLblMode>(1 + (switches >> (3 + labels.size())) % 4));
    labels.push_back(texts[i]);
  }

  Clipboard()->Clear();
  chart.CopyToClipBoardWMF(blackWhite);
  const std::string svg = Clipboard()->AsSvg();
  FUZZ_CHECK(!svg.empty());
  const std::string xmlError = fuzz::XmlWellFormedError(svg);
  if (!xmlError.empty()) std::fprintf(stderr, "SVG: %s\n", xmlError.c_str());
  FUZZ_CHECK(xmlError.empty());

  const std::string pdf = fuzz::ScratchFile("chart.pdf");
  Printer()->SetFileName(pdf);
  chart.PrintIt(1, blackWhite);
  FUZZ_CHECK(PdfIsWhole(fuzz::ReadFile(pdf)));

  FUZZ_CHECK(!chart.SuppressPaint());
  FUZZ_CHECK(chart.Caption() == texts[0]);
  for (std::size_t a = 0; a < axes.size(); ++a) {
    FUZZ_CHECK(axes[a]->Caption() == texts[1 + a]);
    FUZZ_CHECK(axes[a]->ScaleInscript() == texts[3 + a]);
    FUZZ_CHECK(axes[a]->UserTickText() == texts[5 + a]);
  }
  // A label keeps its line feeds and turns every other character below 32 into a blank.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::string kept = labels[i];
    for (char& c : kept)
      if (static_cast<unsigned char>(c) < 32 && c != '\n') c = ' ';
    FUZZ_CHECK(chart.TextLabels(static_cast<Integer>(i + 1))->Caption() == kept);
  }
  return 0;
}
