#pragma once
// Runs a piece of a test in a child process that an alarm ends, for code that may wait for ever (a reader that
// opens a pipe): a fault that waits fails the test instead of hanging the test command.

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define JDX_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JDX_TESTS_UNDER_ASAN 1
#endif
#endif

namespace testsupport {

// For a child process of PassesInChild: caps its address space at what it holds now and Bytes more, so that a
// fault that takes memory without end fails at once instead of taking the machine's. Nothing under
// AddressSanitizer, which reserves more address space than any cap.
inline void CapChildMemory(unsigned long long Bytes) {
#if !defined(JDX_TESTS_UNDER_ASAN)
  unsigned long long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t cap = static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)) + Bytes);
  const rlimit limit{cap, cap};
  ::setrlimit(RLIMIT_AS, &limit);
#else
  (void)Bytes;
#endif
}

// Body runs in a child process: it returns "" when what it checks holds, else what went wrong. Success when the
// child returned "" within Seconds; a failure naming what the child found, what it raised, or that the alarm
// ended it. The child shares nothing with the test afterwards: it ends without running any destructor. The child
// holds only the calling thread: what Body needs of another thread (the window system's font start,
// detail::FinishFontWarmUp) must be done before.
inline ::testing::AssertionResult PassesInChild(const std::function<std::string()>& Body, unsigned Seconds = 30) {
  int report[2];
  if (::pipe(report) != 0) return ::testing::AssertionFailure() << "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return ::testing::AssertionFailure() << "no child process";
  if (child == 0) {
    ::close(report[0]);
    ::alarm(Seconds);
    std::string failure;
    try {
      failure = Body();
    } catch (const std::exception& e) {
      failure = std::string("raised: ") + e.what();
    } catch (...) {
      const std::type_info* type = abi::__cxa_current_exception_type();
      failure = std::string("raised ") + (type != nullptr ? type->name() : "an exception");
    }
    for (std::size_t done = 0; done < failure.size();) {
      const ssize_t n = ::write(report[1], failure.data() + done, failure.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(report[1]);
  std::string failure;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) failure.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(report[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return ::testing::AssertionFailure() << "still waiting after " << Seconds << " s: ended by the alarm";
  if (WIFSIGNALED(status)) return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << failure;
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
