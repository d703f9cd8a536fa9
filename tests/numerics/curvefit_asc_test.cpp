#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/foundation/KRD_krdbase.h"
#include "tests/numerics/curvefit_support.h"
#include "tests/support/temp_dir.h"

namespace {

void WriteText(const std::string& Name, const std::string& Text) {
  std::ofstream out(Name, std::ios::binary);
  out << Text;
}

TEST(CurveFitTable, ExportWritesTheHeaderAndTheRowsAndImportReadsThemBack) {
  testsupport::TempDir dir;
  const std::string name = dir.File("pairs.asc");
  const TPairs pairs{{1.5, -2.25}, {0, 1e-3}, {-3.125, 7}, {2, 2}};
  auto source = FitOf(pairs);
  EXPECT_EQ(source->ExportAsASC(name, "two\nlines", 4), "");
  EXPECT_EQ(testsupport::ReadAllBytes(name),
            "two lines\r\n2\t;nr. of columns\r\n4\t;nr. of rows\r\n"
            "FALSE TRUE FALSE\t;row attributes, column names, row names\r\nx   y\r\n"
            "1.5000\t-2.2500\r\n0.0000\t0.0010\r\n-3.1250\t7.0000\r\n2.0000\t2.0000\r\n");

  auto target = FitOf({{9, 9}, {8, 8}, {-1, 0}, {5, 4}, {6, 6}});
  EXPECT_EQ(target->ImportASC(name), 0);
  ASSERT_EQ(target->NumData(), 4);
  for (Integer i = 1; i <= 4; ++i) {
    EXPECT_EQ(target->GetDataX(i), pairs[static_cast<std::size_t>(i - 1)].first) << i;
    EXPECT_EQ(target->GetDataY(i), pairs[static_cast<std::size_t>(i - 1)].second) << i;
  }
  EXPECT_EQ(target->MinX(), -3.125);
  EXPECT_EQ(target->MaxY(), 7);
  EXPECT_EQ(target->MeanX(), source->MeanX());
  EXPECT_EQ(target->CorrCoeff(), source->CorrCoeff());
  double k0 = 0, k1 = 0, q = 0, s0 = 0, s1 = 0, sq = 0;
  // The y of 0.001 is not near zero and no y is 0 in the new pairs: the old pair (-1, 0) is forgotten.
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { target->CalcReciLinFit(k0, k1, q); }), "(nothing raised)");
  source->CalcReciLinFit(s0, s1, sq);
  EXPECT_EQ(k0, s0);
  EXPECT_EQ(k1, s1);
  // The object keeps growing beyond the imported rows.
  EXPECT_EQ(target->EnterStatValue(4, 4), 5);
  EXPECT_EQ(target->GetDataX(5), 4);
}

TEST(CurveFitTable, ExportNamesTheFileWithoutCommentAndReportsAFolderThatIsMissing) {
  testsupport::TempDir dir;
  const std::string name = dir.File("empty.asc");
  TCurveFit empty(nullptr);
  EXPECT_EQ(empty.ExportAsASC(name, "", 2), "");
  const std::string text = testsupport::ReadAllBytes(name);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Exported by KRD TCurveFit component: " + name + "\r\n");
  EXPECT_EQ(empty.ImportASC(name), 0);
  EXPECT_EQ(empty.NumData(), 0);

  const std::string missing = dir.File("no/such.asc");
  const std::string message = empty.ExportAsASC(missing, "c", 2);
  EXPECT_NE(message.find("no/such.asc"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

TEST(CurveFitTable, ImportReadsNamesAttributesAndRefusesMissingRows) {
  testsupport::TempDir dir;
  const std::string name = dir.File("t.asc");
  const std::string rows = "1 row1 0.5 1e2\n2 \"row two\"\n-1.5\n\t3\n";
  WriteText(name, "table\n2\n2\nTRUE TRUE TRUE\n\"first column\" y\n" + rows);
  TCurveFit fit(nullptr);
  EXPECT_EQ(fit.ImportASC(name), 0);
  ASSERT_EQ(fit.NumData(), 2);
  EXPECT_EQ(fit.GetDataX(1), 0.5);
  EXPECT_EQ(fit.GetDataY(1), 100);
  EXPECT_EQ(fit.GetDataX(2), -1.5);
  EXPECT_EQ(fit.GetDataY(2), 3);
  EXPECT_DOUBLE_EQ(fit.MeanY(), 103.0 / 2);

  // The file ends early, in a row or between rows: it is refused, naming it and its claim, and the pairs stay.
  const struct {
    std::string Claim, Rows;
  } shortFiles[] = {{"4", rows}, {"3", rows + "3 three 7\n"}};
  for (const auto& c : shortFiles) {
    SCOPED_TRACE(c.Claim);
    WriteText(name, "table\n2\n" + c.Claim + "\nTRUE TRUE TRUE\n\"first column\" y\n" + c.Rows);
    EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { fit.ImportASC(name); }),
              "TCurveFit.ImportASC: \"" + name + "\" ends after 2 of the " + c.Claim + " rows that it claims.");
    EXPECT_EQ(fit.NumData(), 2);
    EXPECT_EQ(fit.GetDataY(2), 3);
  }
}

TEST(CurveFitTable, BadTablesGiveTheirCodesAndKeepThePairs) {
  struct TCase {
    const char* Text;
    Integer Code;
  };
  const TCase cases[] = {
      {"t\nabc\n3\nFALSE FALSE FALSE\n", -1},
      {"t\n2\nmany\nFALSE FALSE FALSE\n", -2},
      {"t\n2\n3\nFALSE MAYBE FALSE\n", -3},
      {"t\n2\n2\nTRUE FALSE FALSE\n1 1 2\nx 3 4\n", -5},
      {"t\n2\n2\nFALSE FALSE FALSE\n1 2\n3 four\n", -6},
      {"t\n2\n1\nFALSE FALSE FALSE TRUE\n1 2\n", -7},
      {"t\n2\n999999999\nFALSE FALSE FALSE\n1 2\n", -2},
  };
  testsupport::TempDir dir;
  const std::string name = dir.File("bad.asc");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteText(name, c.Text);
    auto fit = FitOf({{1, 2}, {2, 4}, {3, 5}});
    EXPECT_EQ(fit->ImportASC(name), c.Code);
    EXPECT_EQ(fit->NumData(), 3);
    EXPECT_EQ(fit->GetDataX(2), 2);
    EXPECT_EQ(fit->GetDataY(3), 5);
    EXPECT_DOUBLE_EQ(fit->MeanY(), 11.0 / 3);
  }

  WriteText(name, "t\n3\n1\nFALSE FALSE FALSE\n1 2 3\n");
  TCurveFit fit(nullptr);
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { fit.ImportASC(name); }),
            "TCurveFit.ImportASC: number of columns must be 2 (is actually 3).");
  WriteText(name, "t\n2\n134217728\nFALSE FALSE FALSE\n1 2\n");
  auto kept = FitOf({{1, 2}, {2, 4}});
  EXPECT_EQ(MessageOf<EKRDMath2Error>([&] { kept->ImportASC(name); }),
            "TCurveFit.ImportASC: \"" + name + "\" claims 134217728 rows, more than its 36 bytes can hold.");
  EXPECT_EQ(kept->NumData(), 2);
  EXPECT_EQ(kept->GetDataY(2), 4);
  EXPECT_THROW(fit.ImportASC(dir.File("absent.asc")), EInOutError);
}

}  // namespace
