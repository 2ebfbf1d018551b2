/*
 * Passes on the platform's folder listing in its order; names that are too long are skipped before
 * counting, so they use up none of the places.
 */
#include "frame/base/file_list.h"

#include "platform/win/files.h"

int fileExists(const char* path) { return platform::win::fileExists(path) ? 1 : 0; }

std::vector<std::string> listFiles(const char* folder, const char* pattern) {
    std::vector<std::string> listed;
    for (auto& name : platform::win::listFiles(folder, pattern)) {
        if (name.size() > kMaxListedNameLength) continue;
        listed.push_back(std::move(name));
        if (listed.size() == kMaxListedFiles) break;
    }
    return listed;
}
