/*
 * Tests names and repairs them by the same character rule, so a repaired name passes the test.
 */
#include "frame/base/plain_file_name.h"

namespace {
// Without the cast, bytes above 0x7F would count as control characters where char is signed.
bool forbidden(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':'; }
}  // namespace

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileNameLength || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (forbidden(c)) return false;
    }
    return true;
}

std::string toPlainFileName(std::string_view name) {
    std::string out(name.substr(0, kMaxPlainFileNameLength));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Compares with the already repaired predecessor, so "a...b" becomes "a._.b".
        if (forbidden(out[i]) || (out[i] == '.' && (i == 0 || out[i - 1] == '.'))) out[i] = '_';
    }
    if (out.empty()) out.push_back('_');
    return out;
}
