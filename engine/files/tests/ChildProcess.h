#pragma once
// Runs a part of a test in a child process (a process-wide limit or signal applies to it
// alone): the child's exit code, or minus the signal that ended it.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {

inline int InChildProcess(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1000;
  if (child == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1001;
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace engine::testing
