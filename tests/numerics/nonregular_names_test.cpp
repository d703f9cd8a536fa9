// A pipe under the name of a matrix or vector file is refused before the read can wait for a writer: each reader
// gives its own failure at once. Each runs in a child process that an alarm ends if it waits.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/exceptions.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/support/child_process.h"
#include "tests/support/nonregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

// "" when Body raises an error whose message names Name, else what happened.
std::string RaisesNaming(const std::function<void()>& Body, const std::string& Name) {
  try {
    Body();
  } catch (const Exception& e) {
    return e.Message().find("\"" + Name + "\"") != std::string::npos ? "" : e.Message();
  }
  return "no error";
}

TEST(NumericReadersOfAPipe, EachRefusesItAtOnce) {
  testsupport::TempDir dir;
  const std::string pipe = dir.File("file.pipe");
  testsupport::MakePipe(pipe);
  const struct {
    const char* Label;
    std::function<std::string()> Reader;
  } cases[] = {
      {"matrix table text", [&] { return TMatrix(nullptr).LoadFromFile(pipe, true) ? "loaded" : ""; }},
      {"matrix, either text form", [&] { return TMatrix(nullptr).LoadFromFile(pipe, true, true) ? "loaded" : ""; }},
      {"matrix XML", [&] { return TMatrix(nullptr).LoadFromXMLFile(pipe, "") ? "loaded" : ""; }},
      {"matrix binary", [&] { return RaisesNaming([&] { TMatrix(nullptr).LoadBinary(pipe); }, pipe); }},
      {"integer matrix binary", [&] { return RaisesNaming([&] { TIntMatrix(nullptr).LoadBinary(pipe); }, pipe); }},
      {"integer matrix sparse text", [&] { return TIntMatrix(nullptr).LoadSparseMat(pipe) ? "loaded" : ""; }},
      {"4-D matrix binary", [&] { return RaisesNaming([&] { TMat4D(nullptr).LoadBinary(pipe, 1, 1); }, pipe); }},
      {"4-D matrix appended to", [&] {
         return RaisesNaming([&] { TMat4D(nullptr).AppendToBinaryFile(pipe, 1, 1); }, pipe);
       }},
      {"4-D matrix XML", [&] { return TMat4D(nullptr).LoadFromXMLFile(pipe, "") ? "loaded" : ""; }},
      {"vector text", [&] { return TVector(nullptr).LoadFromFile(pipe, true) ? "loaded" : ""; }},
      {"vector, either text form", [&] { return TVector(nullptr).LoadFromFile(pipe, true, true) ? "loaded" : ""; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_TRUE(testsupport::PassesInChild(c.Reader));
  }
}

}  // namespace
