#include <gtest/gtest.h>

#include "module/Lingvar2000.h"
#include "platform/io/streams.h"

namespace {

// Every text that the module's forms and messages translate through the module's table.
const char* const Texts[] = {
    "Select JCAMP/DX File", "load data files (proprietary text format)", "Import Data", "help", "Data File:",
    "Size of Data Matrix:", "Name of Sample:", "Description:", "Layout of Image",
    "Please select a JCAMP/DX Image File", "Current Directory:", "New Directory:", "name of new subdirectory",
    "create a new subdirectory", "OK", "Cancel",
};

struct TTable {
  const char* Suffix;
  const char* Sample;  // the translation of "Size of Data Matrix:" (UTF-8)
};

TEST(LanguageTables, EachTableBesideTheExecutableTranslatesEveryTextOfTheForms) {
  const TTable tables[] = {
      {"-eng", "Size of Data Matrix:"},
      {"-ger", "Gr\xC3\xB6\xC3\x9F" "e der Datenmatrix:"},
      {"-fra", "Taille de la matrice de donn\xC3\xA9" "es :"},
      {"-esp", "Tama\xC3\xB1o de la matriz de datos:"},
  };
  for (const TTable& t : tables) {
    SCOPED_TRACE(t.Suffix);
    TFileStream file(std::string(JDX_LANG_DIR) + "/jdximport" + t.Suffix + ".itl", fmOpenRead);
    TLingvar2000 lv("jdximport");
    lv.LoadFromStream(file);
    int found = 0;
    lv.OnTranslate = [&](TObject*, const std::string&, std::string& To) {
      EXPECT_FALSE(To.empty());
      ++found;
    };
    for (const char* text : Texts) {
      SCOPED_TRACE(text);
      const int before = found;
      lv.Translate(text);
      EXPECT_EQ(found, before + 1);
    }
    EXPECT_EQ(lv.Translate("Size of Data Matrix:"), t.Sample);
  }
}

}  // namespace
