#pragma once
// The id of a process that has ended and been reaped: a child that exits at once. The system hands the id out
// again only after it has gone through all others, so it stays free for the short time a test needs it.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

}  // namespace testsupport
