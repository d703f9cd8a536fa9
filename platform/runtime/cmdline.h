#pragma once
// The process's command line as the runtime offers it. ParamStr(0) is the program's file name with its full
// path; ParamStr(1) .. ParamStr(ParamCount()) are the parameters. The program's main hands its arguments over once
// (SetCommandLine); tests set the whole line themselves.

#include <string>
#include <vector>

#include "platform/runtime/types.h"

// The number of parameters, the program's name not counted.
Integer ParamCount();
// Parameter Index; "" outside 0..ParamCount().
std::string ParamStr(Integer Index);

namespace detail {
// The program's file name is read from the system (argv[0] when the system does not tell it); the parameters are
// argv[1] .. argv[argc - 1].
void SetCommandLine(int argc, char** argv);
// Args[0] stands for the program's file name; an empty Args clears the line.
void SetCommandLine(std::vector<std::string> Args);
}  // namespace detail
