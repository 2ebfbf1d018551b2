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

#include "platform/win/files.h"

namespace veltra_test {

// A second process holding a folder's write lock, as a simulator suspended
// in the middle of a save does, until it is released (or a minute passed).
class HeldFolderLock {
public:
    // modulePath: a file of the folder (the lock lies on its folder).
    explicit HeldFolderLock(const char* modulePath) {
        int held[2], release[2];
        if (::pipe(held) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(held[0]);
            ::close(release[1]);
            ::alarm(60);
            platform::win::setThreadLockWait(platform::win::kLockWaitUnbounded);
            platform::win::FileWriteLock lock(modulePath);
            const char ok = lock.held() ? 'y' : 'n';
            if (::write(held[1], &ok, 1) != 1) ::_exit(2);
            char c;
            while (::read(release[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char ok = 0;
        held_ = pid_ > 0 && ::read(held[0], &ok, 1) == 1 && ok == 'y';
        ::close(held[0]);
    }
    ~HeldFolderLock() { release(); }
    HeldFolderLock(const HeldFolderLock&) = delete;
    HeldFolderLock& operator=(const HeldFolderLock&) = delete;

    bool held() const { return held_; }
    // True while the holder still runs (and holds the lock).
    bool running() const {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    void release() {
        if (releaseFd_ >= 0) ::close(releaseFd_);
        releaseFd_ = -1;
        if (pid_ > 0) exitStatusOf(pid_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool held_ = false;
};

}  // namespace veltra_test
