#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/support/canvas_recorder.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Clear;
using testsupport::CountPixels;
using testsupport::InkBounds;
using testsupport::PixelAt;
using testsupport::Picture;

struct LineCase {
  TPoint From, To;
  TPoint LastIn, FirstOut;  // the last pixel drawn and the end pixel that is left out
  int Count;
};

TEST(Canvas, LineIncludesItsStartAndLeavesOutItsEndPixel) {
  const LineCase cases[] = {
      {{1, 1}, {6, 1}, {5, 1}, {6, 1}, 5},   // rightward
      {{6, 2}, {1, 2}, {2, 2}, {1, 2}, 5},   // leftward
      {{3, 0}, {3, 4}, {3, 3}, {3, 4}, 4},   // downward
      {{0, 0}, {5, 5}, {4, 4}, {5, 5}, 5},   // diagonal
      {{2, 7}, {3, 7}, {2, 7}, {3, 7}, 1},   // a single pixel
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.From.X << "," << c.From.Y << ")->(" << c.To.X << "," << c.To.Y << ")");
    TBitmap bmp;
    Clear(bmp, 10, 10);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetColor(clRed);
    cv->MoveTo(c.From.X, c.From.Y);
    cv->LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(PixelAt(bmp, c.From.X, c.From.Y), clRed) << Picture(bmp);
    EXPECT_EQ(PixelAt(bmp, c.LastIn.X, c.LastIn.Y), clRed) << Picture(bmp);
    EXPECT_EQ(PixelAt(bmp, c.FirstOut.X, c.FirstOut.Y), clWhite) << Picture(bmp);
    EXPECT_EQ(CountPixels(bmp, clRed), c.Count) << Picture(bmp);
    EXPECT_EQ(cv->PenPos(), c.To);
  }
}

TEST(Canvas, ZeroLengthLineDrawsNothing) {
  TBitmap bmp;
  Clear(bmp, 4, 4);
  bmp.Canvas()->MoveTo(2, 2);
  bmp.Canvas()->LineTo(2, 2);
  EXPECT_EQ(CountPixels(bmp, clBlack), 0);
}

TEST(Canvas, RectangleShapesCoverLeftTopToRightBottomMinusOne) {
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape);
    TBitmap bmp;
    Clear(bmp, 12, 12);
    TCanvas* cv = bmp.Canvas();
    cv->Pen()->SetColor(clBlue);
    cv->Brush()->SetColor(clRed);
    // Corners given in reverse order for half of the cases: the shape is the same.
    const TRect r = shape % 2 == 0 ? Rect(2, 3, 9, 8) : Rect(9, 8, 2, 3);
    switch (shape) {
      case 0: cv->Rectangle(r); break;
      case 1: cv->FillRect(r); break;
      case 2: cv->FrameRect(r); break;
      case 3: cv->Ellipse(r); break;
    }
    EXPECT_EQ(InkBounds(bmp), Rect(2, 3, 9, 8)) << Picture(bmp);
  }
}

TEST(Canvas, RectangleOutlinesWithPenAndFillsWithBrush) {
  TBitmap bmp;
  Clear(bmp, 8, 8);
  TCanvas* cv = bmp.Canvas();
  cv->Pen()->SetColor(clBlue);
  cv->Brush()->SetColor(clRed);
  cv->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(PixelAt(bmp, 1, 1), clBlue);
  EXPECT_EQ(PixelAt(bmp, 5, 4), clBlue);
  EXPECT_EQ(PixelAt(bmp, 3, 2), clRed);
  EXPECT_EQ(CountPixels(bmp, clBlue), 14);
  EXPECT_EQ(CountPixels(bmp, clRed), 6);

  cv->Brush()->SetStyle(bsClear);
  cv->Pen()->SetColor(clLime);
  cv->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(PixelAt(bmp, 3, 2), clRed) << "a clear brush leaves the inside alone";
}

TEST(Canvas, XorPenDrawnTwiceRestoresThePicture) {
  TBitmap bmp;
  Clear(bmp, 10, 10);
  TCanvas* cv = bmp.Canvas();
  cv->Brush()->SetColor(0x336699);
  cv->FillRect(Rect(0, 0, 5, 10));
  cv->Pen()->SetMode(pmXor);
  cv->Pen()->SetColor(0x00FFFF);
  cv->Brush()->SetStyle(bsClear);
  for (int pass = 0; pass < 2; ++pass) {
    cv->MoveTo(0, 5);
    cv->LineTo(10, 5);
    cv->Rectangle(2, 2, 8, 8);
    if (pass == 0) {
      EXPECT_EQ(PixelAt(bmp, 1, 5), 0x336699 ^ 0x00FFFF);
      EXPECT_EQ(PixelAt(bmp, 9, 5), 0xFFFFFF ^ 0x00FFFF);
      EXPECT_EQ(PixelAt(bmp, 2, 5), 0x336699) << "line and frame cross there: XORed twice";
    }
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(PixelAt(bmp, x, y), x < 5 ? 0x336699 : clWhite) << x << "," << y;
}

TEST(Canvas, PixelsReadAndWriteColourBytesAndIgnoreOutsidePoints) {
  TBitmap bmp;
  Clear(bmp, 3, 2);
  TCanvas* cv = bmp.Canvas();
  cv->SetPixels(1, 1, 0x123456);
  cv->SetPixels(5, 5, clRed);
  cv->SetPixels(-1, 0, clRed);
  EXPECT_EQ(cv->Pixels(1, 1), 0x123456);
  const Byte* row = bmp.ScanLine(1);
  EXPECT_EQ(row[4], 0x12);  // blue
  EXPECT_EQ(row[5], 0x34);  // green
  EXPECT_EQ(row[6], 0x56);  // red
  EXPECT_EQ(cv->Pixels(9, 9), clBlack);
  EXPECT_EQ(CountPixels(bmp, clRed), 0);
}

TEST(Canvas, SystemColoursResolveThroughTheTable) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_EQ(ColorToRGB(clBtnHighlight), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
  EXPECT_EQ(ColorToRGB(0x00123456), 0x123456);
  TBitmap bmp;
  Clear(bmp, 2, 2, clBtnShadow);
  EXPECT_EQ(PixelAt(bmp, 0, 0), ColorToRGB(clBtnShadow));
}

TEST(Canvas, ClipRectLimitsDrawing) {
  TBitmap bmp;
  Clear(bmp, 10, 10);
  TCanvas* cv = bmp.Canvas();
  cv->SetClipRect(Rect(2, 2, 5, 5));
  cv->Brush()->SetColor(clRed);
  cv->FillRect(Rect(0, 0, 10, 10));
  cv->SetPixels(7, 7, clRed);
  EXPECT_EQ(InkBounds(bmp), Rect(2, 2, 5, 5));
  cv->ResetClip();
  EXPECT_EQ(cv->ClipRect(), Rect(0, 0, 10, 10));
}

TEST(Canvas, CopyModesCombineSourceAndTarget) {
  TBitmap src(2, 1), dst;
  src.Canvas()->SetPixels(0, 0, 0x0F0F0F);
  src.Canvas()->SetPixels(1, 0, 0xF0F0F0);
  const struct {
    TCopyMode Mode;
    TColor Expected0;
  } cases[] = {{cmSrcCopy, 0x0F0F0F}, {cmSrcInvert, 0x0F0F0F ^ 0x3C3C3C}, {cmSrcAnd, 0x0F0F0F & 0x3C3C3C},
               {cmSrcPaint, 0x0F0F0F | 0x3C3C3C}, {cmNotSrcCopy, 0xF0F0F0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    Clear(dst, 4, 1, 0x3C3C3C);
    dst.Canvas()->SetCopyMode(c.Mode);
    dst.Canvas()->Draw(1, 0, &src);
    EXPECT_EQ(PixelAt(dst, 0, 0), 0x3C3C3C);
    EXPECT_EQ(PixelAt(dst, 1, 0), c.Expected0);
    EXPECT_EQ(PixelAt(dst, 3, 0), 0x3C3C3C);
  }
}

TEST(Canvas, StretchDrawScalesIntoTheDestination) {
  TBitmap src(1, 1), dst;
  src.Canvas()->SetPixels(0, 0, clRed);
  Clear(dst, 8, 8);
  dst.Canvas()->StretchDraw(Rect(2, 2, 6, 5), &src);
  EXPECT_EQ(InkBounds(dst), Rect(2, 2, 6, 5));
  EXPECT_EQ(CountPixels(dst, clRed), 12);
}

TEST(Canvas, CanvasWithoutTargetDrawsNothingButMeasuresText) {
  TCanvas cv;
  cv.MoveTo(0, 0);
  cv.LineTo(5, 5);
  cv.FillRect(Rect(0, 0, 3, 3));
  EXPECT_EQ(cv.Pixels(0, 0), clBlack);
  EXPECT_GT(cv.TextWidth("Hello"), 0);
  EXPECT_GT(cv.TextHeight("Hello"), 0);
  EXPECT_LT(cv.TextWidth("H"), cv.TextWidth("HHHH"));
}

TEST(Canvas, OpaqueTextFillsItsCellWithTheBrushAtTheTopLeftReference) {
  TBitmap bmp;
  Clear(bmp, 60, 30);
  TCanvas* cv = bmp.Canvas();
  cv->Brush()->SetColor(clYellow);
  cv->TextOut(5, 4, "Ab");
  const TPoint ext = cv->TextExtent("Ab");
  EXPECT_EQ(InkBounds(bmp), Rect(5, 4, 5 + ext.X, 4 + ext.Y));
  Clear(bmp, 60, 30);
  cv->Brush()->SetStyle(bsClear);
  cv->TextOut(5, 4, "Ab");
  EXPECT_EQ(CountPixels(bmp, clYellow), 0);
  const TRect ink = InkBounds(bmp);
  EXPECT_GE(ink.Left, 5);
  EXPECT_GE(ink.Top, 4);
}

TEST(CanvasObserver, ReportsEachOperationOnceAsCalledWithTheToolsOfTheMoment) {
  TBitmap bmp;
  Clear(bmp, 10, 10);
  TBitmap small;
  Clear(small, 2, 2);
  TCanvas* cv = bmp.Canvas();
  std::string log;
  {
    testsupport::TCanvasRecorder rec(*cv);
    cv->Pen()->SetColor(clRed);
    cv->MoveTo(1, 2);
    cv->LineTo(1, 2);  // draws nothing, but is called
    cv->Polyline({{0, 0}, {3, 0}, {3, 3}});
    cv->Brush()->SetStyle(bsClear);
    cv->TextRect(Rect(0, 0, 5, 5), 1, 1, "ab");
    cv->Draw(4, 4, &small);
    cv->SetPixels(9, 9, clBlue);
    cv->Arc(0, 0, 8, 8, 8, 4, 0, 4);
    log = rec.Log();
    ASSERT_EQ(rec.Calls.size(), 7u) << log;
    EXPECT_EQ(rec.Calls[2].PenColor, clRed);
    EXPECT_EQ(rec.Calls[2].PenPos, Point(1, 2));
    EXPECT_EQ(rec.Calls[3].BrushStyle, bsClear);
  }
  // The operations still draw, and a canvas whose recorder is gone reports nothing more.
  EXPECT_EQ(PixelAt(bmp, 3, 1), clRed);
  EXPECT_EQ(PixelAt(bmp, 9, 9), clBlue);
  EXPECT_EQ(cv->Observer(), nullptr);
  EXPECT_EQ(log,
            "MoveTo 1 2\n"
            "LineTo 1 2\n"
            "Polyline (0,0) (3,0) (3,3)\n"
            "TextRect 0 0 5 5 1 1 \"ab\"\n"
            "Draw 4 4\n"
            "SetPixels 9 9 $FF0000\n"
            "Arc 0 0 8 8 8 4 0 4\n");
}

TEST(Font, SizeAndHeightFollowTheResolution) {
  TFont f;
  f.SetSize(12);
  EXPECT_EQ(f.Height(), -16);
  EXPECT_EQ(f.Size(), 12);
  int changes = 0;
  TFont g;
  g.OnChange = [&](TObject*) { ++changes; };
  g.SetPixelsPerInch(600);
  g.Assign(&f);
  EXPECT_EQ(g.Size(), 12);
  EXPECT_EQ(g.Height(), -100);
  EXPECT_EQ(changes, 1);
  f.SetName("No Such Font Family");
  TCanvas cv;
  cv.SetFont(&f);
  EXPECT_GT(cv.TextWidth("x"), 0) << "falls back to an installed font";
}

TEST(Bitmap, ResizeKeepsPixelsAndScanLineChecksTheRow) {
  TBitmap bmp(3, 3);
  EXPECT_EQ(PixelAt(bmp, 2, 2), clWhite);
  bmp.Canvas()->SetPixels(1, 1, clRed);
  bmp.SetSize(5, 2);
  EXPECT_EQ(bmp.Width(), 5);
  EXPECT_EQ(PixelAt(bmp, 1, 1), clRed);
  EXPECT_EQ(PixelAt(bmp, 4, 0), clWhite);
  EXPECT_THROW(bmp.ScanLine(2), EInvalidGraphicOperation);
  bmp.SetSize(-1, 4);
  EXPECT_TRUE(bmp.Empty());
}

// Writes the bytes given as hex digits to a file.
void WriteHexFile(const std::string& Name, const std::string& Hex) {
  std::ofstream out(Name, std::ios::binary);
  for (std::size_t i = 0; i + 1 < Hex.size(); i += 2)
    out.put(static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
}

TEST(Bitmap, ImageFilesLoadAsBmpPngOrJpegByTheirContent) {
  const testsupport::TempDir dir;
  const std::string bmp = dir.File("image_load.bmp");
  TBitmap a(4, 3);
  Clear(a, 4, 3, 0x102030);
  a.SaveToFile(bmp);
  // A 3 x 2 PNG of $302010 and an 8 x 8 JPEG of about $2040C0, both stored under names that do not tell.
  const std::string png = dir.File("image_load_png.dat");
  WriteHexFile(png, "89504e470d0a1a0a0000000d49484452000000030000000208020000001216f14d000000154944415408d76314503060"
                    "6060606060606280010006dc0064160ff6740000000049454e44ae426082");
  const std::string jpg = dir.File("image_load_jpg.dat");
  WriteHexFile(jpg, "ffd8ffe000104a46494600010100000100010000ffdb0043000101010101010101010101010101010101010101010101"
                    "0101010101010101010101010101010101010101010101010101010101010101010101010101010101ffdb0043010101"
                    "010101010101010101010101010101010101010101010101010101010101010101010101010101010101010101010101"
                    "0101010101010101010101010101ffc00011080008000803011100021101031101ffc400140001000000000000000000"
                    "00000000000008ffc40014100100000000000000000000000000000000ffc40015010101000000000000000000000000"
                    "0000090affc40014110100000000000000000000000000000000ffda000c03010002110311003f000b8cf50c3fffd9");
  struct TCase {
    std::string Name;
    Integer W, H;
    TColor Color;
    int Tolerance;
  };
  const TCase cases[] = {{bmp, 4, 3, 0x102030, 0}, {png, 3, 2, 0x302010, 0}, {jpg, 8, 8, 0x2040C0, 3}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Name);
    TBitmap b;
    b.LoadImageFromFile(t.Name);
    ASSERT_EQ(b.Width(), t.W);
    ASSERT_EQ(b.Height(), t.H);
    const TColor c = PixelAt(b, t.W - 1, t.H - 1);
    for (int shift : {0, 8, 16})
      EXPECT_LE(std::abs(int((c >> shift) & 0xFF) - int((t.Color >> shift) & 0xFF)), t.Tolerance) << shift;
  }
  // Another format, a file that is no image, a missing file: the bitmap keeps its picture.
  const std::string gif = dir.File("image_load.gif");
  WriteHexFile(gif, "47494638396101000100800000000000ffffff2c00000000010001000002024401003b");
  const std::string text = dir.File("image_load.txt");
  WriteHexFile(text, "68656c6c6f");
  for (const std::string& bad : {gif, text, dir.File("no_such_image.png")}) {
    SCOPED_TRACE(bad);
    TBitmap b(2, 2);
    EXPECT_THROW(b.LoadImageFromFile(bad), EInvalidGraphicOperation);
    EXPECT_EQ(b.Width(), 2);
  }
}

// Files that announce more than they hold or than a screen picture needs, and files of another kind than the
// loader reads (whatever their name), are refused and leave the bitmap as it was.
TEST(Bitmap, HostileImageFilesAreRefused) {
  const testsupport::TempDir dir;
  const struct {
    const char* Name;
    std::string Hex;
    bool AnyKind;
  } cases[] = {
      {"image_os2_4x4098.bmp",  // 41 bytes: an OS/2 header announcing 4 x 4098 at 24 bits
       "424d29000000000000001a0000000c0000000400021001001800000000000000000000000000000000", true},
      {"image_mono_8388613x3.bmp",  // 73 bytes
       "424d49000000000000003e0000002800000005008000030000000100010000000000000000000000000000000000000000000000"
       "000000000000ffffff000000000000000000000000",
       true},
      {"image_1x16121855.bmp",  // 59 bytes
       "424d3b00000000000000360000002800000001000000fffff50001001800000000000000000000000000000000000000000000000000"
       "0000000000",
       true},
      {"image_gif_named.bmp", "47494638396101000100800000000000ffffff2c00000000010001000002024401003b", false},
      {"image_png_for_bmp.bmp",  // a whole 3 x 2 PNG, for the loader of BMP files
       "89504e470d0a1a0a0000000d49484452000000030000000208020000001216f14d000000154944415408d763145030606060606060"
       "6280010006dc0064160ff6740000000049454e44ae426082",
       false},
      {"image_16385x1.png",  // a whole PNG one pixel wider than the bound
       "89504e470d0a1a0a0000000d4948445200004001000000010802000000463f4a31000000474944415478daedc13101000000c2a0"
       "f54f6d0d0fa00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "e0c300c004000124fa84140000000049454e44ae426082",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = dir.File(c.Name);
    WriteHexFile(name, c.Hex);
    TBitmap b(2, 2);
    if (c.AnyKind) {
      EXPECT_THROW(b.LoadImageFromFile(name), EInvalidGraphicOperation);
    }
    EXPECT_THROW(b.LoadFromFile(name), EInvalidGraphicOperation);
    EXPECT_EQ(b.Width(), 2);
  }
  // A pipe is not opened: opening it would wait for a writer. The load runs in a child process that an alarm
  // ends if it waits.
  const std::string pipe = dir.File("image_pipe.bmp");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(30);
    TBitmap b(2, 2);
    try {
      b.LoadImageFromFile(pipe);
    } catch (const EInvalidGraphicOperation&) {
      ::_exit(b.Width() == 2 ? 0 : 1);
    }
    ::_exit(1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A run-length coded BMP may end its pixels early: those it leaves out take the file's colour 0, never what the
// memory held before (the heap is filled with another pattern first).
TEST(Bitmap, PixelsThatARunLengthCodedFileLeavesOutTakeItsFirstColour) {
  const testsupport::TempDir dir;
  const std::string name = dir.File("image_rle8_cut.bmp");
  // 4 x 2 at 8 bits, colours $123456 and white; the bottom row starts with two white pixels, then the end.
  WriteHexFile(name, "424d42000000000000003e000000280000000400000002000000010008000100000004000000000000000000000002000000"
                     "0000000056341200ffffff0002010001");
  for (int pattern : {0x5A, 0xA5}) {
    SCOPED_TRACE(pattern);
    std::vector<std::vector<Byte>> dirt;
    for (int i = 0; i < 16; ++i) dirt.emplace_back(8 * (i + 1), static_cast<Byte>(pattern + i));
    dirt.clear();
    TBitmap b;
    b.LoadFromFile(name);
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 2);
    for (Integer y = 0; y < 2; ++y) {
      for (Integer x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(b, x, y), y == 1 && x < 2 ? TColor(0xFFFFFF) : TColor(0x563412)) << x << "," << y;
    }
  }
}

TEST(Bitmap, BmpFileRoundTripAndBadFileLeavesBitmapAlone) {
  const testsupport::TempDir dir;
  const std::string name = dir.File("canvas_roundtrip.bmp");
  TBitmap a(4, 3);
  a.Canvas()->SetPixels(3, 2, 0x102030);
  a.SaveToFile(name);
  TBitmap b;
  b.LoadFromFile(name);
  EXPECT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Height(), 3);
  EXPECT_EQ(PixelAt(b, 3, 2), 0x102030);
  EXPECT_THROW(b.LoadFromFile(dir.File("no_such_file.bmp")), EInvalidGraphicOperation);
  EXPECT_EQ(b.Width(), 4);
  EXPECT_THROW(a.SaveToFile("/no/such/dir/x.bmp"), EInOutError);
}

}  // namespace
