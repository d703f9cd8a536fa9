#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/printer.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Printer, PrintsToAPdfFileBetweenBeginDocAndEndDoc) {
  TPrinter* prn = Printer();
  const testsupport::TempDir dir;
  const std::string name = dir.File("printer_test.pdf");
  prn->SetFileName(name);
  prn->SetTitle("chart");
  EXPECT_TRUE(IsPrinterCanvas(prn->Canvas()));
  TBitmap bmp(2, 2);
  EXPECT_FALSE(IsPrinterCanvas(bmp.Canvas()));
  EXPECT_THROW(prn->EndDoc(), EPrinter);

  prn->BeginDoc();
  EXPECT_TRUE(prn->Printing());
  EXPECT_THROW(prn->BeginDoc(), EPrinter);
  EXPECT_GT(prn->PageWidth(), 4000);  // A4 at 600 pixels per inch
  EXPECT_EQ(prn->Canvas()->Font()->PixelsPerInch(), 600);
  prn->Canvas()->SetMapping(6.25, 6.25, 100, 300);
  prn->Canvas()->Rectangle(0, 0, 100, 50);
  prn->Canvas()->TextOut(10, 10, "printed");
  prn->Canvas()->ResetMapping();
  prn->EndDoc();
  EXPECT_FALSE(prn->Printing());

  std::ifstream in(name, std::ios::binary);
  const std::string head((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(head.size(), 5u);
  EXPECT_EQ(head.substr(0, 5), "%PDF-");
}

TEST(Printer, UnwritableFileRaisesAndLeavesNoJob) {
  Printer()->SetFileName("/no/such/dir/out.pdf");
  EXPECT_THROW(Printer()->BeginDoc(), EInOutError);
  EXPECT_FALSE(Printer()->Printing());
}

TEST(Clipboard, HoldsTextAndPictures) {
  Clipboard()->SetAsText("a\tb");
  EXPECT_EQ(Clipboard()->AsText(), "a\tb");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));

  TBitmap src(3, 2), dst;
  src.Canvas()->SetPixels(2, 1, clRed);
  Clipboard()->Assign(src);
  ASSERT_TRUE(Clipboard()->GetBitmap(dst));
  EXPECT_EQ(dst.Width(), 3);
  EXPECT_EQ(dst.Canvas()->Pixels(2, 1), clRed);
  Clipboard()->Clear();
  EXPECT_FALSE(Clipboard()->GetBitmap(dst));
  EXPECT_EQ(dst.Width(), 3);
}

TEST(VectorPicture, RecordsTheDrawingAsSvgWithEachClippedPartInItsClipGroup) {
  TVectorPicture pic;
  EXPECT_TRUE(pic.Svg().empty());
  pic.BeginDraw(120, 80);
  EXPECT_THROW(pic.BeginDraw(10, 10), EInvalidGraphicOperation);
  TCanvas* c = pic.Canvas();
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 120, 80));
  c->Pen()->SetColor(clBlue);
  c->MoveTo(0, 0);
  c->LineTo(100, 70);
  c->SetClipRect(Rect(10, 20, 60, 50));
  c->Pen()->SetColor(clRed);
  c->MoveTo(0, 70);
  c->LineTo(100, 0);
  c->ResetClip();
  c->Font()->SetColor(clLime);
  c->TextOut(5, 5, "label");
  EXPECT_EQ(c->Pixels(1, 1), clBlack);
  pic.EndDraw();
  EXPECT_FALSE(pic.Drawing());

  const std::string& svg = pic.Svg();
  EXPECT_NE(svg.find("viewBox=\"0 0 120 80\""), std::string::npos);
  EXPECT_NE(svg.find("<clipPath id=\"clip2\"><rect x=\"10\" y=\"20\" width=\"50\" height=\"30\"/></clipPath>"),
            std::string::npos);
  const std::size_t group = svg.find("<g clip-path=\"url(#clip2)\">");
  const std::size_t blue = svg.find("stroke=\"#0000ff\"");
  const std::size_t red = svg.find("stroke=\"#ff0000\"");
  const std::size_t text = svg.find(">label</text>");
  ASSERT_NE(group, std::string::npos);
  EXPECT_LT(blue, group);
  EXPECT_LT(group, red);
  EXPECT_LT(red, text);
  EXPECT_EQ(svg.find("clip-path", group + 10), std::string::npos) << "only the red line is clipped";
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// The messages of an XML parser (libxml2's xmllint) on Document: "" when it is well-formed.
std::string XmlParserMessages(const std::string& Document) {
  const std::string name = testing::TempDir() + "picture_test_" + std::to_string(::getpid()) + ".svg";
  std::ofstream(name, std::ios::binary) << Document;
  const std::string command = "xmllint --noout '" + name + "' 2>&1";
  std::string messages;
  if (FILE* out = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) messages.append(buffer, n);
    if (::pclose(out) != 0 && messages.empty()) messages = "xmllint failed";
  } else {
    messages = "xmllint not started";
  }
  std::remove(name.c_str());
  return messages;
}

// XML 1.0 has no form for the control characters below 0x20 other than tab, line feed and carriage return, nor
// for the non-characters U+FFFE and U+FFFF: a text that holds them is written without them (and without joining
// the bytes around them into one), and the document stays well-formed; a byte that is no UTF-8 becomes U+FFFD.
TEST(VectorPicture, TextsWithControlCharactersKeepTheDocumentWellFormed) {
  TVectorPicture pic;
  pic.BeginDraw(200, 80);
  pic.Canvas()->TextOut(5, 5, std::string("a\x01" "b\x1f<c>&\x7f") + '\0' + "d");
  pic.Canvas()->TextOut(5, 30, "tab\tline\nend\x0c");
  pic.Canvas()->TextRectWrapped(Rect(100, 5, 200, 60), "wrapped\x02 text\x1b");
  pic.Canvas()->TextOut(5, 55, "e\xef\xbf\xbe" "f\xef\xbf\xbf" "g\xef\xbf\xbd" "h\xff\xed\xa0\x80" "i\xef\x01\xbf\xbf");
  pic.EndDraw();
  EXPECT_EQ(XmlParserMessages(pic.Svg()), "");
  EXPECT_NE(pic.Svg().find(">ab&lt;c&gt;&amp;\x7f" "d<"), std::string::npos) << pic.Svg();
  const std::string fffd = "\xef\xbf\xbd";
  EXPECT_NE(pic.Svg().find(">efg" + fffd + "h" + fffd + fffd + fffd + fffd + "i" + fffd + fffd + fffd + "<"),
            std::string::npos)
      << pic.Svg();
}

TEST(Clipboard, HoldsAnSvgPicture) {
  TVectorPicture pic;
  pic.BeginDraw(10, 10);
  pic.Canvas()->Rectangle(1, 1, 5, 5);
  pic.EndDraw();
  Clipboard()->Assign(pic);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_SVG));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  EXPECT_EQ(Clipboard()->AsSvg(), pic.Svg());
  Clipboard()->SetAsText("text");
  EXPECT_FALSE(Clipboard()->HasFormat(CF_SVG));
  EXPECT_EQ(Clipboard()->AsSvg(), "");
}

}  // namespace
