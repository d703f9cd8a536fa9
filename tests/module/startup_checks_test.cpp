#include "module/mainform/startup_checks.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/memory_growth.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

using detail::CheckCallParams;

namespace {

struct TCallCase {
  const char* Label;
  std::vector<std::string> Args;
  const char* Fatal;  // nullptr: start-up goes on
  bool TooMany;
  std::string USMName;
  std::string SemaphDir;
};

}  // namespace

TEST(StartupChecks, CommandLineGivesModuleNameAndSemaphoreDirectoryOrTheMessageThatEndsStartUp) {
  const std::string longName(300, 'n');
  const TCallCase cases[] = {
      {"two parameters", {"/p/jdximport_64", "usmname=abc", "semaphdir=/x"}, nullptr, false, "abc", "/x/"},
      {"order and prefix text do not matter", {"/p/m", "--semaphdir=/s/", "name:usmname=q"}, nullptr, false, "q", "/s/"},
      {"no parameters", {"/p/jdximport_64"}, detail::MsgNoParameters, false, "", ""},
      {"no program name either", {}, detail::MsgNoParameters, false, "", ""},
      {"five parameters: the last two are ignored",
       {"/p/m", "a", "usmname=abc", "semaphdir=/x", "usmname=late", "x"}, nullptr, true, "abc", "/x/"},
      {"a name beyond the third parameter is not seen", {"/p/m", "a", "b", "semaphdir=/x", "usmname=abc"},
       detail::MsgNoModuleName, true, "", "/x/"},
      {"names are matched in lower case only", {"/p/m", "USMNAME=abc", "semaphdir=/x"}, detail::MsgNoModuleName,
       false, "", "/x/"},
      {"empty module name", {"/p/m", "usmname=", "semaphdir=/x"}, detail::MsgNoModuleName, false, "", "/x/"},
      {"no semaphore directory", {"/p/m", "usmname=abc"}, detail::MsgNoSemaphDir, false, "abc", ""},
      {"the first of two names counts", {"/p/m", "usmname=one", "usmname=two", "semaphdir=/x"}, nullptr, false,
       "one", "/x/"},
      {"one parameter carries both", {"/p/m", "semaphdir=/x usmname=abc"}, nullptr, false, "abc", "/x usmname=abc/"},
      {"a module name with a folder is refused", {"/p/m", "usmname=../abc", "semaphdir=/x"},
       detail::MsgBadModuleName, false, "../abc", "/x/"},
      {"a module name with a slash is refused", {"/p/m", "usmname=a/b", "semaphdir=/x"}, detail::MsgBadModuleName,
       false, "a/b", "/x/"},
      {"long values are not cut", {"/p/m", "usmname=" + longName, "semaphdir=/" + longName}, nullptr, false,
       longName, "/" + longName + "/"},
  };
  for (const TCallCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const detail::TCallParamsCheck r = CheckCallParams(c.Args);
    if (c.Fatal == nullptr)
      EXPECT_EQ(r.FatalMessage, nullptr) << r.FatalMessage;
    else
      EXPECT_STREQ(r.FatalMessage, c.Fatal);
    EXPECT_EQ(r.TooManyParams, c.TooMany);
    if (c.Fatal == detail::MsgNoParameters) continue;
    EXPECT_EQ(r.USMName, c.USMName);
    EXPECT_EQ(r.SemaphDir, c.SemaphDir);
  }
}

TEST(StartupChecks, CallParamsHoldTheFirstThreeParametersAndTheProgramWithoutItsMarker) {
  const auto r = CheckCallParams({"/p/Imp_64", "a", "usmname=u", "semaphdir=/s", "d"});
  EXPECT_EQ(r.CallParams[0], "/p/Imp");
  EXPECT_EQ(r.CallParams[1], "a");
  EXPECT_EQ(r.CallParams[2], "usmname=u");
  EXPECT_EQ(r.CallParams[3], "semaphdir=/s");
  const auto one = CheckCallParams({"/p/Imp_64", "usmname=u semaphdir=/s"});
  EXPECT_EQ(one.CallParams[2], "");
}

TEST(StartupChecks, BasePathDropsOneTrailingBitnessMarkerAndTheExtensionAndKeepsCase) {
  const struct {
    const char* Program;
    const char* Base;
  } cases[] = {
      {"/opt/q/jdximport_64", "/opt/q/jdximport"},
      {"/opt/Q/Imp_32", "/opt/Q/Imp"},
      {"/opt/q/jdximport", "/opt/q/jdximport"},
      {"/opt/q/x_64_64", "/opt/q/x_64"},
      {"/opt/q_64/imp", "/opt/q_64/imp"},
      {"/opt/q/imp_64.bin", "/opt/q/imp_64"},
      {"/opt/v1.2/imp_32", "/opt/v1.2/imp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Program);
    EXPECT_EQ(detail::ModuleBasePath(c.Program), c.Base);
  }
}

namespace {

struct TInfoCase {
  const char* Label;
  const char* Xml;
  bool Valid;
  TLanguage Language;
  const char* OutFName;  // as returned; "@" stands for the semaphore directory
};

}  // namespace

TEST(StartupChecks, BasicInformationFileGivesLanguageAndDataSet) {
  const TInfoCase cases[] = {
      {"German and a bare file name", "<language>lgGerman</language><userinfo>outfile=data1</userinfo>", true,
       lgGerman, "@data1"},
      {"French is tested last", "<language>lgFrench, lgGerman</language><userinfo>outfile=/d/x</userinfo>", true,
       lgFrench, "/d/x"},
      {"Spanish beats German", "<language>LGGERMAN LGSPANISH</language><userinfo>outfile=/d/x</userinfo>", true,
       lgSpanish, "/d/x"},
      {"an unknown language is English", "<language>lgKlingon</language><userinfo>outfile=/d/x</userinfo>", true,
       lgEnglish, "/d/x"},
      {"no language element", "<userinfo>outfile=/d/x</userinfo>", true, lgUnknown, "/d/x"},
      {"a language element without end tag is absent", "<userinfo>outfile=/d/x</userinfo><language>lgGerman",
       true, lgUnknown, "/d/x"},
      {"element names ignore case", "<LANGUAGE>lgSpanish</LANGUAGE><UserInfo>OutFile=/d/x</UserInfo>", true,
       lgSpanish, "/d/x"},
      {"the value ends at the line end and is trimmed",
       "<userinfo>\r\n  outfile= /d/data 1 \r\nuser=me\r\n</userinfo>", true, lgUnknown, "/d/data 1"},
      {"the value ends at the next equals sign", "<userinfo>outfile=/d/x other=y</userinfo>", true, lgUnknown,
       "/d/x other"},
      {"quotes protect an equals sign and are dropped", "<userinfo>outfile=\"/d/a=b\"c</userinfo>", true,
       lgUnknown, "/d/a=bc"},
      {"no userinfo element", "<language>lgGerman</language>", false, lgGerman, ""},
      {"userinfo without outfile", "<userinfo>user=me</userinfo>", false, lgUnknown, ""},
      {"an empty outfile", "<userinfo>outfile=</userinfo>", false, lgUnknown, ""},
  };
  testsupport::TempDir dir;
  const std::string semaph = dir.File("") ;
  for (const TInfoCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string name = dir.File("m_basicinfo.xml");
    testsupport::WriteAllBytes(name, std::string("<?xml version=\"1.0\"?>\r\n<basicinfo>") + c.Xml +
                                         "</basicinfo>\r\n");
    const detail::TBasicInfo r = detail::ReadBasicInfoFile(name, semaph);
    EXPECT_EQ(r.Valid, c.Valid);
    EXPECT_EQ(r.Language, c.Language);
    std::string expected = c.OutFName;
    if (!expected.empty() && expected[0] == '@') expected = semaph + expected.substr(1);
    EXPECT_EQ(r.OutFName, expected);
    EXPECT_EQ(r.Error, c.Valid ? "" : "\"" + name + "\": no \"userinfo\" element with an \"outfile\" key");
  }
}

TEST(StartupChecks, BasicInformationFileThatCannotBeReadIsNotValidAndTheErrorNamesItAndWhy) {
  testsupport::TempDir dir;
  const testsupport::TSpecialFiles special(dir.File(""), "m", "_basicinfo.xml");
  const std::string missing = dir.File("missing_basicinfo.xml");
  const std::string link = dir.File("link_basicinfo.xml");
  std::filesystem::create_symlink(special.Pipe, link);
  const struct {
    std::string Name;
    std::string Reason;
  } cases[] = {
      {missing, "No such file or directory"},
      {special.Pipe, "Not a regular file"},
      {special.Socket, "Not a regular file"},
      {special.Directory, "Is a directory"},
      {special.ZeroDevice, "Not a regular file"},
      {link, "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      const detail::TBasicInfo r = detail::ReadBasicInfoFile(c.Name, dir.File(""));
      if (r.Valid) return "valid";
      return r.Error == "Cannot open file \"" + c.Name + "\". " + c.Reason ? "" : r.Error;
    }));
  }
}

// The file is read at once, whole, and no longer than a host writes it: a file beyond the bound is refused
// before it is read, also a sparse one of 1 GiB, which read one byte at a time would hold up the start for many
// minutes. It runs in a child process that an alarm ends and whose memory is capped.
TEST(StartupChecks, BasicInformationFileBeyondItsBoundIsRefusedUnreadNamingIt) {
  testsupport::TempDir dir;
  const std::string name = dir.File("m_basicinfo.xml");
  const std::string refusal =
      "\"" + name + "\": more than the " + std::to_string(detail::MaxBasicInfoBytes) +
      " bytes a basic-information file may take";
  const std::string text = "<userinfo>outfile=/d/x</userinfo>";
  for (const Int64 size : {detail::MaxBasicInfoBytes, detail::MaxBasicInfoBytes + 1, Int64(1) << 30}) {
    SCOPED_TRACE(size);
    std::filesystem::remove(name);
    // The element at the end, behind the zeros.
    testsupport::WriteSparse(name, size, size - static_cast<Int64>(text.size()), text);
    EXPECT_TRUE(testsupport::PassesInChild([&]() -> std::string {
      testsupport::CapChildMemory(Int64(256) << 20);
      const detail::TBasicInfo r = detail::ReadBasicInfoFile(name, dir.File(""));
      if (size <= detail::MaxBasicInfoBytes) return r.Valid && r.OutFName == "/d/x" ? "" : "not read: " + r.Error;
      if (r.Valid) return "read";
      return r.Error == refusal ? "" : r.Error;
    }));
  }
}
