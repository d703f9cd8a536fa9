#include "platform/graphics/picture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/svg_writer.h"
#include "platform/runtime/utf8.h"

namespace detail {

namespace {

// Text as the SVG document can hold it: XML 1.0 has no form, not even a character reference, for the control
// characters below 0x20 other than tab, line feed and carriage return, nor for the non-characters U+FFFE and
// U+FFFF, so they are left out (the writer escapes the markup characters itself); a byte that starts no UTF-8
// sequence becomes U+FFFD. The text is taken sequence by sequence, so that what is left out cannot join the bytes
// around it into a new character.
std::string XmlCharacters(std::string_view Text) {
  std::string kept;
  kept.reserve(Text.size());
  while (!Text.empty()) {
    const std::size_t n = Utf8Decode(Text).Length;
    const std::string_view seq = Text.substr(0, n == 0 ? 1 : n);
    const auto c = static_cast<unsigned char>(seq[0]);
    const bool leftOut =
        seq == "\xEF\xBF\xBE" || seq == "\xEF\xBF\xBF" || (c < 0x20 && c != '\t' && c != '\n' && c != '\r');
    if (n == 0)
      kept += "\xEF\xBF\xBD";
    else if (!leftOut)
      kept += seq;
    Text.remove_prefix(seq.size());
  }
  return kept;
}

TSvgWriterFactory InstalledSvgWriterFactory = nullptr;

}  // namespace

TSvgWriterFactory SvgWriterFactory() noexcept { return InstalledSvgWriterFactory; }
void SetSvgWriterFactory(TSvgWriterFactory Value) noexcept { InstalledSvgWriterFactory = Value; }

// The picture's surface. The SVG writer does not clip, so the drawing is cut into runs of one clip rectangle
// each, every run written as a document of its own; the finished picture is the first run's head followed by
// the bodies of all runs, each in a group clipped to its rectangle.
class TPictureTarget : public TCanvasTarget {
public:
  TPictureTarget(Integer AWidth, Integer AHeight, Integer Resolution)
      : FSize{AWidth, AHeight}, FResolution(Resolution) {}

  TPoint SurfaceSize() const override { return FSize; }

  bool BeginPaint(const TPaintSetup& Setup) override {
    UseClip(Setup.Clip);
    return FRun->Writer != nullptr && FRun->Writer->Surface()->BeginPaint(Setup);
  }
  void EndPaint() override { Surface().EndPaint(); }

  void Polyline(const TPen& Pen, std::span<const TPoint> Points) override { Surface().Polyline(Pen, Points); }
  void Polygon(const TPen& Pen, const TBrush& Brush, std::span<const TPoint> Points) override {
    Surface().Polygon(Pen, Brush, Points);
  }
  void Fill(const TRect& R, const TBrush& Brush) override { Surface().Fill(R, Brush); }
  void Fill(const TRect& R, TColor Color) override { Surface().Fill(R, Color); }
  void Outline(const TRect& R, const TPen& Pen) override { Surface().Outline(R, Pen); }
  void Ellipse(const TRect& R, const TPen& Pen, const TBrush& Brush) override { Surface().Ellipse(R, Pen, Brush); }
  void Arc(const TRect& R, const TPen& Pen, double StartDegrees, double SpanDegrees) override {
    Surface().Arc(R, Pen, StartDegrees, SpanDegrees);
  }
  void Text(TPoint At, const TFont& Font, const TBrush* Cell, std::string_view Text) override {
    Surface().Text(At, Font, Cell, XmlCharacters(Text));
  }
  void WrappedText(const TRect& R, const TFont& Font, std::string_view Text) override {
    Surface().WrappedText(R, Font, XmlCharacters(Text));
  }
  void DrawCopy(const TRect& Dest, const TRasterCopy& Copy, Integer Mode) override {
    Surface().DrawCopy(Dest, Copy, Mode);
  }

  // The whole document; empty without an SVG writer.
  std::string Finish() {
    if (!FRun && FDone.empty()) StartRun(std::nullopt);
    EndRun();
    if (FDone.empty()) return {};
    const std::string& first = FDone.front().Svg;
    const std::size_t headEnd = first.find("</defs>");
    if (headEnd == std::string::npos) return first;
    std::string head = first.substr(0, headEnd);
    bool clipped = false;
    std::string body;
    for (std::size_t i = 0; i < FDone.size(); ++i) {
      const TDoneRun& run = FDone[i];
      const std::size_t from = run.Svg.find("</defs>");
      const std::size_t to = run.Svg.rfind("</svg>");
      if (from == std::string::npos || to == std::string::npos || to < from) continue;
      const std::string part = run.Svg.substr(from + 7, to - from - 7);
      if (!run.Clip) {
        body += part;
        continue;
      }
      clipped = true;
      const std::string id = "clip" + std::to_string(i + 1);
      const TRect& r = *run.Clip;
      head += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(r.Left) + "\" y=\"" + std::to_string(r.Top) +
              "\" width=\"" + std::to_string(r.Width()) + "\" height=\"" + std::to_string(r.Height()) +
              "\"/></clipPath>\n";
      body += "<g clip-path=\"url(#" + id + ")\">" + part + "</g>\n";
    }
    // Clip paths are beyond the writer's tiny profile.
    if (clipped) ReplaceEvery(head, "version=\"1.2\" baseProfile=\"tiny\"", "version=\"1.1\"");
    return head + "</defs>" + body + "</svg>\n";
  }

private:
  struct TRun {
    std::unique_ptr<TSvgWriter> Writer;
    std::optional<TRect> Clip;
  };
  struct TDoneRun {
    std::optional<TRect> Clip;
    std::string Svg;
  };

  // The surface of the current run, which BeginPaint has started with a writer.
  TCanvasTarget& Surface() { return *FRun->Writer->Surface(); }

  static void ReplaceEvery(std::string& S, std::string_view From, std::string_view To) {
    for (std::size_t at = S.find(From); at != std::string::npos; at = S.find(From, at + To.size()))
      S.replace(at, From.size(), To);
  }

  // A clip rectangle that holds the whole surface needs no run of its own.
  void UseClip(const TRect& Clip) {
    std::optional<TRect> wanted;
    const bool whole = FSize.X > 0 && FSize.Y > 0 && Clip.Left <= 0 && Clip.Top <= 0 && Clip.Right >= FSize.X &&
                       Clip.Bottom >= FSize.Y;
    if (!whole) wanted = Clip;
    if (FRun && wanted == FRun->Clip) return;
    EndRun();
    StartRun(wanted);
  }
  void StartRun(std::optional<TRect> Clip) {
    FRun = std::make_unique<TRun>();
    FRun->Clip = Clip;
    if (const TSvgWriterFactory factory = SvgWriterFactory()) FRun->Writer = factory(FSize, FResolution);
  }
  void EndRun() {
    if (!FRun) return;
    if (FRun->Writer) FDone.push_back({FRun->Clip, FRun->Writer->Finish()});
    FRun.reset();
  }

  TPoint FSize;
  Integer FResolution;
  std::unique_ptr<TRun> FRun;
  std::vector<TDoneRun> FDone;
};

}  // namespace detail

TVectorPicture::TVectorPicture() : FCanvas(std::make_unique<TCanvas>()) {}

TVectorPicture::~TVectorPicture() { FCanvas->SetTarget(nullptr); }

void TVectorPicture::BeginDraw(Integer AWidth, Integer AHeight) {
  if (Drawing()) throw EInvalidGraphicOperation("Picture is being drawn");
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  FSvg.clear();
  FTarget = std::make_unique<detail::TPictureTarget>(FWidth, FHeight, kResolution);
  FCanvas->Font()->SetPixelsPerInch(kResolution);
  FCanvas->SetTarget(FTarget.get());
}

void TVectorPicture::EndDraw() {
  if (!Drawing()) return;
  FCanvas->SetTarget(nullptr);
  const std::unique_ptr<detail::TPictureTarget> target = std::move(FTarget);
  FSvg = target->Finish();
}
