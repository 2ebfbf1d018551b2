#pragma once
// File helpers over module paths (see host_path.h): existence, size, folder
// listings by wildcard, whole-file reads with a limit and atomic replacement.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// True when the file opens for reading.
bool fileExists(const char* modulePath);

// The size in bytes, or -1 when the file cannot be examined.
std::int64_t fileSize(const char* modulePath);

// Opens a file by module path with a C stdio mode; null on failure.
std::FILE* openFile(const char* modulePath, const char* mode);

// The names of the entries of folder matching pattern ("*.rte"), in the order
// the file system lists them; "*" is any run, "?" one character, letter case
// is ignored and "*.*" matches every name. "." and ".." are never listed.
std::vector<std::string> listFiles(const char* moduleFolder, const char* pattern);

// True when name matches the wildcard pattern as listFiles matches it.
bool matchesWildcard(std::string_view name, std::string_view pattern);

enum class ReadResult { Ok, Missing, TooLarge, Failed };

// Reads the whole file into out when it holds at most limit bytes.
ReadResult readWholeFile(const char* modulePath, std::string& out, std::size_t limit);

// Writes content to a temporary file beside the target, flushes it to disk
// and renames it over the target, so the target is either the old file or the
// complete new one. False, with the old file untouched, on any failure.
bool replaceFileAtomically(const char* modulePath, std::string_view content);

// How long the write locks this thread takes wait for another process that
// holds one. A thread waits without end unless it is given a limit: the
// module's frame thread gets a short one, so that a simulator suspended while
// it holds the folder's lock never stalls this one's frames (its write fails
// and is tried again later), and its load a longer one, which it then goes on
// without.
using LockWait = std::chrono::milliseconds;
inline constexpr LockWait kLockWaitUnbounded = LockWait::max();
void setThreadLockWait(LockWait limit);
LockWait threadLockWait();
// Sets the thread's limit for its lifetime and puts the earlier one back.
class LockWaitScope {
public:
    explicit LockWaitScope(LockWait limit) : earlier_(threadLockWait()) { setThreadLockWait(limit); }
    ~LockWaitScope() { setThreadLockWait(earlier_); }
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;

private:
    LockWait earlier_;
};

// Removes the temporary files that replacements of this target left behind
// when their writer was killed before the rename (also those of a working
// copy made beside it under its lock). Only for a caller that holds the
// target's write lock: a live writer's temporary would go too.
void removeLeftoverReplacements(const char* modulePath);
// The same for every target of a folder whose name matches a wildcard
// ("*.rte"), for the start of a load, when no write of this process runs.
// False when the folder's lock could not be had within the thread's limit
// (the leftovers then stay for a later start).
bool removeLeftoverReplacementsIn(const char* moduleFolder, const char* namePattern);

// An advisory lock across processes on a target's read-modify-write, held
// from construction to destruction. It lies on the target's folder, since the
// target itself is replaced by a rename (and a lock file would be one more
// file in the folder): writers of files in one folder take turns, threads of
// this process among them. A thread that already holds its folder's lock
// takes it again at once. Without the folder the writer goes on unlocked and
// its write fails as it would anyway. A lock that another process held for
// longer than the thread's limit (threadLockWait) is not held and has timed
// out: the writer must then write nothing.
class FileWriteLock {
public:
    explicit FileWriteLock(const char* modulePath);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;
    bool held() const { return fd_ >= 0 || nested_; }
    bool timedOut() const { return timedOut_; }
    // Whether the last lock this thread tried timed out, so that a writer's
    // caller can say why its write failed.
    static bool lastTimedOut();

private:
    int fd_ = -1;
    bool nested_ = false;
    bool timedOut_ = false;
    std::string folder_;
};

// The one way the module changes a file it keeps: under the target's write
// lock the temporaries of killed writers go, the file is read as it is now,
// change turns that text (empty for a missing file) into the new one, and the
// new text replaces the file atomically. So two writers, in this process or
// another, never lose each other's changes, and a kill leaves the old file or
// the new one. change returns false to refuse (nothing is written). False when
// the lock timed out, the file cannot be read (or is above limit), change
// refuses, or the new file cannot be written; the old file is then untouched.
using FileChange = std::function<bool(std::string& text, bool exists)>;
bool updateFileAtomically(const char* modulePath, std::size_t limit, const FileChange& change);

// A working copy of a target with the given content, beside it and named as
// its temporaries are, so that the leftover of a killed writer goes with
// them. For a caller that holds the target's write lock; empty on failure.
std::string makeWorkingCopy(const char* modulePath, std::string_view content);

// Creates the file with the content only when no file of that name exists,
// also against another process creating it at the same moment: the content
// is written beside it first and linked in under the name, so the file
// appears whole or not at all. Taken when another file holds the name.
enum class CreateResult { Created, Taken, Failed };
CreateResult createFileExclusively(const char* modulePath, std::string_view content);

// Creates the folder and its missing parents; true when it exists afterwards.
bool createFolders(const char* modulePath);

}  // namespace platform::win
