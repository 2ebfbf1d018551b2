#pragma once
// Child processes of a test that write files as a second simulator or the
// configuration program would: waited for, or killed at a point of their writing.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace veltra_test {

// Waits for the child: its exit status, or -1 when it did not exit by itself.
inline int exitStatusOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Kills the child 0.2 to 1.55 ms into its work (the round picks the point) and waits for it.
inline void killDuringItsWrites(pid_t child, int round) {
    timespec pause{0, 200000L + (round % 10) * 150000L};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace veltra_test
