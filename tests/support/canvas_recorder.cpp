#include "tests/support/canvas_recorder.h"

#include <cstdio>

namespace testsupport {

namespace {

struct TOpInfo {
  const char* Name;
  int Args;
};

TOpInfo Info(TCanvasOp Op) {
  switch (Op) {
    case TCanvasOp::MoveTo: return {"MoveTo", 2};
    case TCanvasOp::LineTo: return {"LineTo", 2};
    case TCanvasOp::Polyline: return {"Polyline", 0};
    case TCanvasOp::Polygon: return {"Polygon", 0};
    case TCanvasOp::Rectangle: return {"Rectangle", 4};
    case TCanvasOp::FillRect: return {"FillRect", 4};
    case TCanvasOp::FrameRect: return {"FrameRect", 4};
    case TCanvasOp::Ellipse: return {"Ellipse", 4};
    case TCanvasOp::Arc: return {"Arc", 8};
    case TCanvasOp::SetPixels: return {"SetPixels", 2};
    case TCanvasOp::TextOut: return {"TextOut", 2};
    case TCanvasOp::TextRect: return {"TextRect", 6};
    case TCanvasOp::TextRectWrapped: return {"TextRectWrapped", 4};
    case TCanvasOp::Draw: return {"Draw", 2};
    case TCanvasOp::StretchDraw: return {"StretchDraw", 4};
    case TCanvasOp::CopyRect: return {"CopyRect", 8};
  }
  return {"?", 0};
}

}  // namespace

TCanvasRecorder::TCanvasRecorder(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.SetObserver(this); }

TCanvasRecorder::TCanvasRecorder(Integer AWidth, Integer AHeight)
    : FOwnTarget(std::make_unique<TRecordingTarget>(AWidth, AHeight)),
      FOwnCanvas(std::make_unique<TCanvas>()),
      FCanvas(*FOwnCanvas) {
  FCanvas.SetTarget(FOwnTarget.get());
  FCanvas.SetObserver(this);
}

TCanvasRecorder::~TCanvasRecorder() {
  FCanvas.SetObserver(nullptr);
  if (FOwnCanvas) FCanvas.SetTarget(nullptr);
}

void TCanvasRecorder::CanvasCall(const TCanvas& Canvas, const TCanvasCall& Call) {
  TRecordedCall r;
  r.Op = Call.Op;
  r.Args = Call.Args;
  r.Points.assign(Call.Points.begin(), Call.Points.end());
  r.Text = Call.Text;
  r.Color = Call.Color;
  r.PenPos = Canvas.PenPos();
  r.PenColor = Canvas.Pen()->Color();
  r.PenStyle = Canvas.Pen()->Style();
  r.PenWidth = Canvas.Pen()->Width();
  r.BrushColor = Canvas.Brush()->Color();
  r.BrushStyle = Canvas.Brush()->Style();
  r.FontColor = Canvas.Font()->Color();
  r.FontHeight = Canvas.Font()->Height();
  Calls.push_back(std::move(r));
}

std::vector<TRecordedCall> TCanvasRecorder::Of(TCanvasOp Op) const {
  std::vector<TRecordedCall> out;
  for (const TRecordedCall& c : Calls)
    if (c.Op == Op) out.push_back(c);
  return out;
}

std::string TCanvasRecorder::Log() const {
  std::string out;
  for (const TRecordedCall& c : Calls) out += Describe(c) + "\n";
  return out;
}

std::string Describe(const TRecordedCall& Call) {
  const TOpInfo info = Info(Call.Op);
  std::string s = info.Name;
  for (int i = 0; i < info.Args; ++i) s += " " + std::to_string(Call.Args[static_cast<std::size_t>(i)]);
  for (const TPoint& p : Call.Points) s += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
  if (Call.Op == TCanvasOp::TextOut || Call.Op == TCanvasOp::TextRect || Call.Op == TCanvasOp::TextRectWrapped)
    s += " \"" + Call.Text + "\"";
  if (Call.Op == TCanvasOp::SetPixels) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " $%06X", static_cast<unsigned>(Call.Color));
    s += hex;
  }
  return s;
}

}  // namespace testsupport
