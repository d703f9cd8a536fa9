#pragma once
// Shared by the fuzz harnesses: the input as a file, a check that ends the run with a message, and the bytes a
// writer produced. Each harness defines LLVMFuzzerTestOneInput; it is linked either with the fuzzing engine or
// with replay_main.cpp, which feeds it every file of the corpus folders it is given.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// A folder of this process for the files of the harnesses, removed at exit.
const std::string& ScratchDir();
// The input written to the file Name of ScratchDir(); its full path.
std::string InputFile(const std::uint8_t* Data, std::size_t Size, std::string_view Name = "input");
// The whole content of a file; "" when it cannot be read.
std::string ReadFile(const std::string& Name);
// A file of ScratchDir() named Name, not created.
std::string ScratchFile(std::string_view Name);

[[noreturn]] inline void Fail(const char* Check, const char* File, int Line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", Check, File, Line);
  std::abort();
}

}  // namespace fuzz

// Ends the run as a finding when Cond does not hold.
#define FUZZ_CHECK(Cond) ((Cond) ? void(0) : ::fuzz::Fail(#Cond, __FILE__, __LINE__))
