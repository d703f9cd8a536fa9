// The module's program: started by the host as a user supplied module.

#include "module/program/run_module.h"

int main(int argc, char** argv) { return RunImportModule(argc, argv); }
