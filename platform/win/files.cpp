/*
 * Reads, lists, creates and replaces files named by module paths, each turned into a host path
 * first. Writers put new content in a hidden temporary beside the target and then rename or link
 * it into place, so a reader does not meet a half-written target. Writers in one folder take turns
 * through a lock on the folder itself, and a process-wide table of held folders lets a thread nest
 * such locks. Temporaries carry the target's name, which is how a later writer under that lock
 * finds and removes what a killed one left.
 */
#include "platform/win/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "platform/crt/ascii_case.h"
#include "platform/win/host_path.h"

namespace platform::win {

namespace {
using crt::lowerAscii;

// On a mismatch the last star takes in one more character and matching resumes behind it. For
// "ab.rte" against "*.rte" the star first takes nothing, then "a", then "ab", after which ".rte"
// matches to the end. Going back to the last star alone is enough, since an earlier one could not
// gain anything by taking more.
bool matchFrom(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one back-track point for the last "*".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, so a star in the name itself cannot
        // use up the wildcard.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// write may take only part of the data or be interrupted by a signal, so the loop goes on from the
// first byte not yet written. Empty content succeeds without a call.
bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool fileExists(const char* modulePath) {
    if (!modulePath) return false;
    std::FILE* f = std::fopen(hostPath(modulePath).c_str(), "rb");
    if (!f) return false;
    // A folder opens for reading here but not on the host.
    struct stat st;
    bool regular = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    std::fclose(f);
    return regular;
}

std::int64_t fileSize(const char* modulePath) {
    if (!modulePath) return -1;
    struct stat st;
    if (::stat(hostPath(modulePath).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

std::FILE* openFile(const char* modulePath, const char* mode) {
    if (!modulePath || !mode) return nullptr;
    return std::fopen(hostPath(modulePath).c_str(), mode);
}

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    // Only the whole pattern is special: "a*.*" still asks for a dot in the name.
    if (pattern == "*.*") pattern = "*";
    return matchFrom(name, pattern);
}

std::vector<std::string> listFiles(const char* moduleFolder, const char* pattern) {
    std::vector<std::string> names;
    if (!moduleFolder || !pattern) return names;
    DIR* dir = ::opendir(hostPath(moduleFolder).c_str());
    // A folder that cannot be opened gives the same empty list as one without matches.
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (matchesWildcard(name, pattern)) names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// out holds text only when the result is Ok; it is emptied on every other path, also after a
// partial read. A file of exactly limit bytes is accepted.
ReadResult readWholeFile(const char* modulePath, std::string& out, std::size_t limit) {
    out.clear();
    if (!modulePath) return ReadResult::Missing;
    std::FILE* f = std::fopen(hostPath(modulePath).c_str(), "rb");
    if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char chunk[4096];
    ReadResult result = ReadResult::Ok;
    for (;;) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n > 0) {
            if (out.size() + n > limit) {
                result = ReadResult::TooLarge;
                break;
            }
            out.append(chunk, n);
        }
        // A short count means end of file or an error, and ferror tells them apart. A file of
        // exactly 4096 bytes needs a second read, which returns 0, to end the loop.
        if (n < sizeof chunk) {
            if (std::ferror(f)) result = ReadResult::Failed;
            break;
        }
    }
    std::fclose(f);
    if (result != ReadResult::Ok) out.clear();
    return result;
}

namespace {
// The folder of a target and the prefix its temporaries and lock file share.
struct ReplacementNames {
    std::string target, folder, prefix;   // prefix: "<folder>/.<name>."
    std::string base;                     // ".<name>."
};
// For a host path "/data/a.rte" in folder "/data" the base is ".a.rte." and the prefix
// "/data/.a.rte.". The root folder already ends in a slash, so none is added to it.
ReplacementNames replacementNames(const char* modulePath) {
    ReplacementNames n;
    n.target = hostPath(modulePath);
    n.folder = parentFolder(n.target);
    const std::size_t lastSlash = n.target.find_last_of('/');
    n.base = "." + (lastSlash == std::string::npos ? n.target : n.target.substr(lastSlash + 1)) + ".";
    n.prefix = n.folder + (n.folder == "/" ? "" : "/") + n.base;
    return n;
}
constexpr std::size_t kTemporarySuffix = 6;   // mkstemp's "XXXXXX"
}  // namespace

bool replaceFileAtomically(const char* modulePath, std::string_view content) {
    if (!modulePath) return false;
    const ReplacementNames names = replacementNames(modulePath);
    const std::string& target = names.target;
    const std::string& folder = names.folder;
    // The temporary lies in the target's own folder because rename cannot move a file across file
    // systems.
    std::string temp = names.prefix + std::string(kTemporarySuffix, 'X');

    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat st;
    mode_t mode = 0644;
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // mkstemp creates the file readable by its owner only, so the mode is set here. The fsync must
    // come before the rename; otherwise a crash could leave the new name on content that never
    // reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) {
        // Make the rename itself durable.
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

namespace {
bool isTemporarySuffix(std::string_view s) {
    if (s.size() != kTemporarySuffix) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// The name of the target a temporary was made for (".<target>.XXXXXX", or a
// working copy's own ". .<target>.XXXXXX .YYYYYY"), or empty when the name is
// no temporary.
std::string_view leftoverTarget(std::string_view name) {
    // The shortest temporary has 9 characters: a dot, one of the target's name, a dot and the six
    // of the suffix. In ".a.rte.Ab12Cd", 13 long, the second dot is at 13 - 6 - 1 = 6 and the
    // target is the 5 characters from 1, "a.rte".
    if (name.size() < 3 + kTemporarySuffix || name[0] != '.' || name[name.size() - kTemporarySuffix - 1] != '.' ||
        !isTemporarySuffix(name.substr(name.size() - kTemporarySuffix))) {
        return {};
    }
    std::string_view target = name.substr(1, name.size() - kTemporarySuffix - 2);
    // A temporary made for a working copy wraps the name twice, so "..a.rte.Ab12Cd.Xy34Zw" first
    // gives ".a.rte.Ab12Cd" and then "a.rte". It is thus removed together with the real target's
    // leftovers.
    if (std::string_view inner = leftoverTarget(target); !inner.empty()) return inner;
    return target;
}

void removeLeftovers(const std::string& folder, const std::function<bool(std::string_view target)>& belongs) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // The names are gathered first and deleted after the listing is closed, so that no entry is
    // removed while readdir is still walking the folder.
    std::vector<std::string> leftovers;
    while (dirent* e = ::readdir(dir)) {
        std::string_view target = leftoverTarget(e->d_name);
        if (!target.empty() && belongs(target)) leftovers.emplace_back(e->d_name);
    }
    ::closedir(dir);
    const std::string slash = folder == "/" ? "" : "/";
    for (const auto& name : leftovers) ::unlink((folder + slash + name).c_str());
}

// The folders whose write lock a thread holds, so that a writer working
// under a lock (a saved flight's working copy) can write in the same folder.
// A static of its own (not one per thread): it is made by the first write, so
// it outlives whatever object made that write, also at the process's exit.
struct HeldFolders {
    std::mutex lock;
    std::vector<std::pair<std::thread::id, std::string>> held;

    // Folders are compared as text, so a nested lock is recognised only when both paths come out
    // with the same spelling.
    bool heldByThisThread(const std::string& folder) {
        std::lock_guard guard(lock);
        for (const auto& [thread, name] : held) {
            if (thread == std::this_thread::get_id() && name == folder) return true;
        }
        return false;
    }
    void add(const std::string& folder) {
        std::lock_guard guard(lock);
        held.emplace_back(std::this_thread::get_id(), folder);
    }
    void remove(const std::string& folder) {
        std::lock_guard guard(lock);
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            if (it->first == std::this_thread::get_id() && it->second == folder) {
                // A reverse iterator's base is the element after the one it refers to, so the next
                // one's base is the entry just found.
                held.erase(std::next(it).base());
                return;
            }
        }
    }
};
HeldFolders& heldFolders() {
    static HeldFolders folders;
    return folders;
}
}  // namespace

void removeLeftoverReplacements(const char* modulePath) {
    if (!modulePath) return;
    const ReplacementNames names = replacementNames(modulePath);
    // The outer dots are cut off, ".a.rte." to "a.rte", to compare with what leftoverTarget
    // returns.
    const std::string_view name = std::string_view(names.base).substr(1, names.base.size() - 2);
    removeLeftovers(names.folder, [&](std::string_view target) { return target == name; });
}

bool removeLeftoverReplacementsIn(const char* moduleFolder, const char* namePattern) {
    if (!moduleFolder || !namePattern) return true;
    // The lock takes a file's path and locks its folder, so a made-up name is added; no file of
    // that name is created.
    FileWriteLock lock((std::string(moduleFolder) + "\\x").c_str());
    // A lock that failed without timing out, as for a missing folder, counts as success although
    // nothing was removed.
    if (!lock.held()) return !lock.timedOut();
    removeLeftovers(hostPath(moduleFolder), [&](std::string_view target) { return matchesWildcard(target, namePattern); });
    return true;
}

namespace {
thread_local LockWait threadWait = kLockWaitUnbounded;
thread_local bool threadLastTimedOut = false;

// Takes the lock within the limit; false when another holder kept it longer
// (or the lock failed otherwise).
bool lockWithin(int fd, LockWait limit, bool* timedOut) {
    // Waiting without end is handled apart, because adding the largest duration to the current
    // time would overflow the deadline.
    if (limit == kLockWaitUnbounded) {
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) return false;
        }
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    // Short naps: a writer that holds the lock for one write lets go within a
    // millisecond or two, and the frame's limit is only a few of them.
    const auto nap = std::chrono::microseconds(200);
    for (;;) {
        // The lock is tried before the clock is checked, so a limit of zero still gets one
        // attempt.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            *timedOut = true;
            return false;
        }
        // The last nap is cut to the time left: with 50 microseconds to go it sleeps 50, not 200.
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, deadline - now));
    }
}
}  // namespace

void setThreadLockWait(LockWait limit) { threadWait = limit < LockWait::zero() ? LockWait::zero() : limit; }
LockWait threadLockWait() { return threadWait; }

// flock belongs to the opened descriptor, not to the process. This makes threads of one process
// exclude each other, but a thread opening its own locked folder again would wait for itself. The
// table is therefore asked first, and a nested lock opens nothing.
FileWriteLock::FileWriteLock(const char* modulePath) {
    if (!modulePath) return;
    folder_ = replacementNames(modulePath).folder;
    if (heldFolders().heldByThisThread(folder_)) {
        nested_ = true;
        return;
    }
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const bool locked = lockWithin(fd_, threadWait, &timedOut_);
    threadLastTimedOut = timedOut_;
    if (!locked) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Entered only once the lock is really held, since an entry lets this thread's later locks on
    // the folder through at once.
    heldFolders().add(folder_);
}

bool FileWriteLock::lastTimedOut() { return threadLastTimedOut; }

FileWriteLock::~FileWriteLock() {
    // A nested lock has no descriptor and leaves the release to the outer one, which must outlive
    // it. The lock has to be destroyed on the thread that made it, because the table entry is
    // found by thread id.
    if (fd_ < 0) return;
    heldFolders().remove(folder_);
    ::close(fd_);   // closing releases the lock
}

bool updateFileAtomically(const char* modulePath, std::size_t limit, const FileChange& change) {
    if (!modulePath || !change) return false;
    FileWriteLock lock(modulePath);
    // A timeout means another writer may be at work, so nothing is read or written. A lock that
    // failed in another way lets the update go on, but without removing leftovers, which could
    // belong to a live writer.
    if (lock.timedOut()) return false;
    if (lock.held()) removeLeftoverReplacements(modulePath);
    std::string text;
    const ReadResult read = readWholeFile(modulePath, text, limit);
    if (read != ReadResult::Ok && read != ReadResult::Missing) return false;
    const bool exists = read == ReadResult::Ok;
    std::string updated = text;
    if (!change(updated, exists)) return false;
    // Unchanged text saves the write, but only when the file exists: a missing file whose text
    // stays empty is still created, as an empty file.
    if (exists && updated == text) return true;
    return replaceFileAtomically(modulePath, updated);
}

// The result is a host path, not a module path, and the file stays until the caller removes or
// renames it. It is not flushed to disk and keeps the owner-only permissions mkstemp gives it.
std::string makeWorkingCopy(const char* modulePath, std::string_view content) {
    if (!modulePath) return {};
    std::string work = replacementNames(modulePath).prefix + std::string(kTemporarySuffix, 'X');
    const int fd = ::mkstemp(work.data());
    if (fd < 0) return {};
    bool ok = writeAll(fd, content);
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(work.c_str());
        return {};
    }
    return work;
}

CreateResult createFileExclusively(const char* modulePath, std::string_view content) {
    if (!modulePath) return CreateResult::Failed;
    FileWriteLock lock(modulePath);
    if (lock.timedOut()) return CreateResult::Failed;
    const ReplacementNames names = replacementNames(modulePath);
    if (lock.held()) removeLeftoverReplacements(modulePath);
    std::string temp = names.prefix + std::string(kTemporarySuffix, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return CreateResult::Failed;
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    CreateResult result = CreateResult::Failed;
    // link, unlike rename, never replaces a file that holds the name.
    if (ok) {
        // link gives the finished file a second name. The temporary name is removed afterwards in
        // every case, and after a success the content lives on under the target's name.
        if (::link(temp.c_str(), names.target.c_str()) == 0) {
            result = CreateResult::Created;
        } else if (errno == EEXIST) {
            result = CreateResult::Taken;
        }
    }
    ::unlink(temp.c_str());
    // The new folder entry is flushed as well, since syncing the file alone does not make its name
    // durable.
    if (result == CreateResult::Created) {
        const int dfd = ::open(names.folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return result;
}

bool createFolders(const char* modulePath) {
    if (!modulePath) return false;
    const std::string path = hostPath(modulePath);
    // Each prefix that ends before a slash is created in turn: "/a/b" gives "/a" at 2 and "/a/b"
    // at 4. Starting at 1 skips the leading slash, which would give an empty name.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // mkdir also reports EEXIST when a plain file holds the name, so the last word is whether the
    // path is now a folder.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform::win
