#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/KRD_jcampdx.h"
#include "platform/io/textfile.h"
#include "platform/runtime/formatting.h"
#include "suite/foundation/math1/scanfloat.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteAllBytes;

// A reader over a file written from Text.
class JcampReader : public ::testing::Test {
protected:
  void Open(const std::string& Text) {
    WriteAllBytes(dir.File("f.dx"), Text);
    OpenFile(dir.File("f.dx"));
  }
  void OpenFile(const std::string& Name) {
    CloseFile(file);
    AssignFile(file, Name);
    Reset(file);
  }
  Integer Next() { return reader->ReadNextBlock(file); }
  std::string RestOfFile() {
    std::string rest, line;
    while (!Eof(file)) {
      ReadLn(file, line);
      rest += line + "|";
    }
    return rest;
  }

  TempDir dir;
  TextFile file;
  std::unique_ptr<TJcampDx> reader = std::make_unique<TJcampDx>(nullptr);
};

const std::string Header = "##TITLE=t\n##JCAMP-DX=4.24\n";

TEST(PackedNumbers, ReadsSignJoinedNumbersOfALine) {
  const struct {
    std::string line;
    std::vector<double> values;
  } cases[] = {
      {"4000+12-3+7", {4000, 12, -3, 7}},
      {"+5-0012", {5, -12}},
      {"0", {0}},
      {"", {}},
      {"999999999999999+1", {999999999999999.0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<double> got;
    std::size_t pos = 0;
    double v = 0;
    while (detail::ScanPackedNumber(c.line, pos, v)) got.push_back(v);
    EXPECT_EQ(got, c.values);
    EXPECT_EQ(pos, c.line.size());
  }
}

TEST(PackedNumbers, LongDigitRunsRoundAsDecimalText) {
  const std::string line = "-123456789012345678901";
  std::size_t pos = 0;
  double v = 0;
  ASSERT_TRUE(detail::ScanPackedNumber(line, pos, v));
  int p = 1;
  EXPECT_EQ(v, ScanFloatNumber(line, true, 3, p));
  EXPECT_EQ(v, -123456789012345678901.0);
}

TEST(PackedNumbers, AnythingButDigitsAndSignsIsADecodingErrorWithTheNumberReadSoFar) {
  const struct {
    std::string line, collected;
  } cases[] = {
      {"4000 12", "4000"}, {"12.5", "12"},   {"+", "+"},      {"1++2", "+"},
      {"1+2-", "-"},       {"\t1", ""},      {"7-3a", "-3"},  {"1e5", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::size_t pos = 0;
    double v = 0;
    try {
      while (detail::ScanPackedNumber(c.line, pos, v)) {
      }
      ADD_FAILURE() << "no error";
    } catch (const EKRDJcampError& e) {
      EXPECT_EQ(e.Message(), "error during Jcamp/dx decoding: " + c.collected);
    }
  }
}

TEST_F(JcampReader, TableOrdinatesScaleByYFactorAndAbscissasFollowFirstXAndDeltaX) {
  Open(Header +
       "##DATA TYPE=INFRARED SPECTRUM\n##FIRSTX=100\n##DELTAX=2\n##YFACTOR=0.5\n##NPOINTS=4\n"
       "9+9\n##XYDATA=(X++(Y..Y))\n4000+12-3+7\n\n1+20-40+60\n##END=\n##TITLE=next\n");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->SpecType(), stIR);
  EXPECT_EQ(reader->SpecLeng(), 4);
  EXPECT_EQ(reader->GetSpecDataY(1), 6);
  EXPECT_EQ(reader->GetSpecDataY(2), -1.5);
  EXPECT_EQ(reader->GetSpecDataY(3), 3.5);
  // The counter runs across lines; ordinates beyond NPOINTS are counted but dropped.
  EXPECT_EQ(reader->GetSpecDataY(4), 10);
  EXPECT_EQ(reader->BlockInfo().PointsRead, 6);
  EXPECT_EQ(reader->GetSpecDataY(0), 0);
  EXPECT_EQ(reader->GetSpecDataY(5), 0);
  EXPECT_EQ(reader->FirstX(), 100);
  EXPECT_EQ(reader->DeltaX(), 2);
  EXPECT_EQ(RestOfFile(), "##TITLE=next|");
}

TEST_F(JcampReader, ResultTellsLinkBlocksFromOrdinaryBlocksAndMissingBlocks) {
  const struct {
    const char* name;
    std::string text;
    Integer result;
    std::string rest;  // what the call leaves unread
  } cases[] = {
      {"link", Header + "##DATA TYPE=LINK\n##BLOCKS=120\n##ORIGIN=o\n", 120, "##ORIGIN=o|"},
      {"link in capitals", Header + "##DATA TYPE=Link\n##BLOCKS= 7\n", 7, ""},
      {"blank before LINK", Header + "##DATA TYPE= LINK\n##BLOCKS=120\n##ORIGIN=o\n##END=\n##X=1\n", 0, "##X=1|"},
      {"BLOCKS before LINK", Header + "##BLOCKS=5\n##DATA TYPE=LINK\n##END=\n", 0, ""},
      {"block to the end of the file", Header + "##NPOINTS=1\n", 0, ""},
      {"no title", "##JCAMP-DX=4.24\n##END=\n", -99, ""},
      {"empty file", "", -99, ""},
      {"title is the last line", "x\n##TITLE=t\n", -99, ""},
      {"title is the last line, no line end", "##TITLE=t", -99, ""},
      {"title followed by an empty line", "##TITLE=t\n\n##JCAMP-DX=4.24\n", -1, "##JCAMP-DX=4.24|"},
      {"title anywhere in a line", "junk ##Title = t\n##jcamp-dx=5\n##END=\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.text);
    EXPECT_EQ(Next(), c.result);
    EXPECT_EQ(RestOfFile(), c.rest);
  }
}

TEST_F(JcampReader, ConsecutiveCallsWalkALinkFileBlockByBlock) {
  Open("##TITLE=img\n##JCAMP-DX=5\n##DATA TYPE=LINK\n##BLOCKS=2\n##BLOCK_ID=0\n##END=\n"
       "##TITLE=a\n##JCAMP-DX=5\n##NPOINTS=2\n##DELTAX=1\n##XYDATA=(X++(Y..Y))\n1+1+2\n##END=\n"
       "##TITLE=b\n##JCAMP-DX=5\n##XYDATA=(X++(Y..Y))\n1+3\n##END=\n##END=\n");
  EXPECT_EQ(Next(), 2);
  EXPECT_EQ(reader->Title(), "img");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->Title(), "a");
  EXPECT_TRUE(reader->BlockInfo().HasNPoints);
  // The second block lacks NPOINTS: it keeps the first block's count, and only its own first point changes.
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->Title(), "b");
  EXPECT_FALSE(reader->BlockInfo().HasNPoints);
  EXPECT_EQ(reader->SpecLeng(), 2);
  EXPECT_EQ(reader->GetSpecDataY(1), 3);
  EXPECT_EQ(reader->GetSpecDataY(2), 2);
  EXPECT_EQ(Next(), -99);
}

TEST_F(JcampReader, LabelValuesAreTakenAsTheFileWritesThem) {
  Open("##TITLE= flavia \n##JCAMP-DX=4.24\n##DATA TYPE= INFRARED SPECTRUM\n##FIRSTX= 1,5e2\n##DELTAX=-2 \t\n"
       "##NPOINTS=  2\n##XYDATA= (X++(Y..Y))\n1+1+2\n##END=\n");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->Title(), " flavia ");
  EXPECT_EQ(reader->SpecType(), stUnknown);  // a blank before the value hides the type
  EXPECT_EQ(reader->FirstX(), 150);
  EXPECT_EQ(reader->DeltaX(), -2);  // blanks around a number are no part of it
  EXPECT_EQ(reader->SpecLeng(), 2);
  // "##XYDATA= (X++(Y..Y))" with a blank opens no table: the data line is ignored.
  EXPECT_FALSE(reader->BlockInfo().TableEntered);
  EXPECT_EQ(reader->GetSpecDataY(1), 0);
}

TEST_F(JcampReader, EveryLineEndGivesTheSameBlockAndNoCarriageReturnInAValue) {
  const std::string lf = "##TITLE=t\n##JCAMP-DX=4.24\n##YFACTOR=2\n##NPOINTS=3\n##DELTAX=1\n"
                         "##XYDATA=(X++(Y..Y))\n1+1+2\n3+3\n##END=\n";
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF");
    std::string text;
    for (char ch : lf) text += ch == '\n' ? end : std::string(1, ch);
    Open(text);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(reader->Title(), "t");
    EXPECT_EQ(reader->GetSpecDataY(3), 6);
  }
}

TEST_F(JcampReader, FactorsCarryOverToLaterBlocksAndStartAtOne) {
  Open(Header + "##NPOINTS=1\n##DELTAX=1\n##XYDATA=(X++(Y..Y))\n1+7\n##END=\n" + Header +
       "##YFACTOR=0.25\n##XYDATA=(X++(Y..Y))\n1+8\n##END=\n" + Header + "##XYDATA=(X++(Y..Y))\n1+12\n##END=\n");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->GetSpecDataY(1), 7);
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->GetSpecDataY(1), 2);
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->GetSpecDataY(1), 3);

  reader->ClearData();
  EXPECT_EQ(reader->SpecLeng(), 0);
  EXPECT_EQ(reader->DeltaX(), 0);
  EXPECT_EQ(reader->Title(), "");
  EXPECT_EQ(reader->SpecType(), stUnknown);
  EXPECT_EQ(reader->GetSpecDataY(1), 0);  // the matrix keeps its row, cleared
}

TEST_F(JcampReader, BadCountsAndBadDataRaiseTheReaderError) {
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"NPOINTS no integer", Header + "##NPOINTS=12a\n", "NPOINTS value is no integer: \"12a\""},
      {"BLOCKS no integer", Header + "##DATA TYPE=LINK\n##BLOCKS=2.5\n", "BLOCKS value is no integer: \"2.5\""},
      {"NPOINTS negative", Header + "##NPOINTS=-6\n", "NPOINTS value -6 is a negative count"},
      {"BLOCKS negative, the code of no JCAMP line", Header + "##DATA TYPE=LINK\n##BLOCKS=-1\n",
       "BLOCKS value -1 is a negative count"},
      {"BLOCKS negative, the code of the end of the file", Header + "##DATA TYPE=LINK\n##BLOCKS=-99\n",
       "BLOCKS value -99 is a negative count"},
      {"NPOINTS beyond the file", Header + "##NPOINTS=2000000000\n",
       "NPOINTS value 2000000000 is more points than the file's 47 bytes can hold"},
      {"blank in a data line", Header + "##NPOINTS=2\n##XYDATA=(X++(Y..Y))\n4000 12\n",
       "error during Jcamp/dx decoding: 4000"},
      {"lone sign", Header + "##NPOINTS=2\n##XYDATA=(X++(Y..Y))\n1+5-\n", "error during Jcamp/dx decoding: -"},
      {"YFACTOR empty", Header + "##YFACTOR=\n", "YFACTOR value is no number: \"\""},
      {"YFACTOR blanks only", Header + "##YFACTOR=  \n", "YFACTOR value is no number: \"  \""},
      {"FIRSTX no number", Header + "##FIRSTX=abc\n", "FIRSTX value is no number: \"abc\""},
      {"FIRSTX number and more", Header + "##FIRSTX=1000 cm-1\n", "FIRSTX value is no number: \"1000 cm-1\""},
      {"DELTAX two separators", Header + "##DELTAX=-1.9.2\n", "DELTAX value is no number: \"-1.9.2\""},
      {"DELTAX sign only", Header + "##DELTAX=-\n", "DELTAX value is no number: \"-\""},
      {"DELTAX blank in the exponent", Header + "##DELTAX=2E 1\n", "DELTAX value is no number: \"2E 1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.text);
    try {
      Next();
      ADD_FAILURE() << "no error";
    } catch (const EKRDJcampError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The reader bounds NPOINTS by the file it reads now, not by one it read before, in this opening (a later block)
// and after the file was opened anew.
TEST_F(JcampReader, NPointsIsBoundByTheFileBeingRead) {
  const std::string small = Header + "##NPOINTS=100\n";
  Open(small + "##END=\n" + Header + "##NPOINTS=100000\n##END=\n" + std::string(1000, ' ') + "\n");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(reader->SpecLeng(), 100);
  try {
    Next();
    ADD_FAILURE() << "no error";
  } catch (const EKRDJcampError& e) {
    EXPECT_EQ(e.Message(), "NPOINTS value 100000 is more points than the file's 1098 bytes can hold");
  }
  Open(small);
  try {
    Next();
    ADD_FAILURE() << "no error";
  } catch (const EKRDJcampError& e) {
    EXPECT_EQ(e.Message(), "NPOINTS value 100 is more points than the file's 40 bytes can hold");
  }
}

// The ordinates of a packed table, decoded here apart from the reader: integers between signs, times YFACTOR.
struct TIndependentDecode {
  std::int64_t count = 0;
  double first = 0, last = 0, sum = 0;
  double yfactor = 0;
};

TIndependentDecode DecodeIndependently(const std::string& Bytes) {
  TIndependentDecode d;
  const std::regex factor("##YFACTOR=([^\r\n]*)");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(Bytes, m, factor));
  d.yfactor = StrToFloat(m[1].str());
  const std::size_t start = Bytes.find('\n', Bytes.find("##XYDATA=")) + 1;
  const std::string table = Bytes.substr(start, Bytes.find("##END=") - start);
  const std::regex line("[^\r\n]+");
  const std::regex number("[+-]?[0-9]+");
  long double sum = 0;
  for (auto l = std::sregex_iterator(table.begin(), table.end(), line); l != std::sregex_iterator(); ++l) {
    const std::string text = l->str();
    bool abscissa = true;
    for (auto n = std::sregex_iterator(text.begin(), text.end(), number); n != std::sregex_iterator(); ++n) {
      if (abscissa) {
        abscissa = false;
        continue;
      }
      const double y = static_cast<double>(std::stoll(n->str())) * d.yfactor;
      if (d.count == 0) d.first = y;
      d.last = y;
      sum += y;
      ++d.count;
    }
  }
  d.sum = static_cast<double>(sum);
  return d;
}

TEST_F(JcampReader, RealSpectraDecodeToTheirTableValues) {
  const struct {
    const char* file;
    Integer points;
    double firstX, deltaX;
    const char* title;
  } cases[] = {
      {"br_1.DX", 1216, 3030, -2, " flavia"},
      {"IR.dx", 2559, 3997.453, -1.4165319, "PH-771"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string name = std::string(JDX_TEST_DATA_DIR) + "/jcamp/" + c.file;
    const TIndependentDecode expected = DecodeIndependently(testsupport::ReadAllBytes(name));
    ASSERT_EQ(expected.count, c.points);
    OpenFile(name);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(reader->SpecType(), stIR);
    EXPECT_EQ(reader->Title(), c.title);
    EXPECT_EQ(reader->SpecLeng(), c.points);
    EXPECT_EQ(reader->BlockInfo().PointsRead, c.points);
    EXPECT_EQ(reader->FirstX(), c.firstX);
    EXPECT_EQ(reader->DeltaX(), c.deltaX);
    EXPECT_EQ(reader->GetSpecDataY(1), expected.first);
    EXPECT_EQ(reader->GetSpecDataY(c.points), expected.last);
    double sum = 0;
    for (Integer k = 1; k <= c.points; ++k) sum += reader->GetSpecDataY(k);
    EXPECT_NEAR(sum, expected.sum, std::abs(expected.sum) * 1e-12);
    EXPECT_EQ(Next(), -99);
  }
}

}  // namespace
