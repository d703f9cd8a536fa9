#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/clipboard.h"
#include "platform/graphics/printer.h"

namespace {

TEST(Printer, PrintsToAPdfFileBetweenBeginDocAndEndDoc) {
  TPrinter* prn = Printer();
  const std::string name = testing::TempDir() + "printer_test.pdf";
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

}  // namespace
