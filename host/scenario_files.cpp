/*
 * Checks that a file in the host's folders holds a given text. The line is split into path and
 * text, the path is mapped to a local file or refused, and the file's start is searched. A line of
 * another kind gives no value, so the caller can try it elsewhere.
 */
#include "host/scenario_files.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "host/sim_host.h"

namespace host {

namespace {

// Text beyond this many bytes of a file is not found.
constexpr std::size_t kMaxFileBytes = 1u << 20;

bool refuse(std::string* why, std::string text) {
    *why = std::move(text);
    return false;
}

// The local file of a scenario's path, empty when it would leave its folder.
std::string localFile(const SimHost& host, const std::string& path) {
    // The whole path is checked before its folder prefix is taken off, so the part after
    // "documents/" is held to the same rules.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return {};
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == "." || part == "..") return {};
    }
    // "documents/a/b.txt" becomes the documents folder plus "/a/b.txt"; a path with neither prefix
    // lies under the host folder.
    for (const auto& [prefix, folder] : {std::pair<std::string, std::string>{"documents/", host.documentsFolder()},
                                         {"flight-files/", host.flightFilesFolder()}}) {
        if (path.starts_with(prefix)) return folder + "/" + path.substr(prefix.size());
    }
    return host.options().hostFolder + "/" + path;
}

}  // namespace

std::optional<bool> runFileExpectation(const std::string& line, SimHost& host, std::ostream& out, int* failed,
                                       std::string* why) {
    std::istringstream words(line);
    std::string command, kind;
    words >> command >> kind;
    if (command != "expect" || kind != "file") return std::nullopt;
    // The path runs up to " contains ", so it may hold blanks.
    std::string rest;
    std::getline(words >> std::ws, rest);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    const std::size_t split = rest.find(" contains \"");
    // The separator is 11 characters long, so 12 leaves room for a closing quote that is not the
    // opening one.
    if (split == std::string::npos || rest.size() < split + 12 || rest.back() != '"') {
        return refuse(why, "expect file <path> contains \"<text>\"");
    }
    const std::string path = rest.substr(0, split);
    // Skips 10 characters to keep the opening quote, and the next line drops both quotes. In:
    // a.txt contains "x", split is 5, the rest is "x" with its quotes, and the text is x.
    rest = rest.substr(split + 10);
    const std::string text = rest.substr(1, rest.size() - 2);
    const std::string local = localFile(host, path);
    if (local.empty()) return refuse(why, "expect file: not a path inside the host's folders: " + path);
    std::ifstream in(local, std::ios::binary);
    std::vector<char> content(kMaxFileBytes);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the buffer ends the read in a failed state, so gcount gives its true
    // length. A file that could not be opened gives 0, and an empty one fails the check just the
    // same.
    const std::string held(content.data(), static_cast<std::size_t>(in ? content.size() : in.gcount()));
    const bool ok = !held.empty() && held.find(text) != std::string::npos;
    out << "expect file " << path << " contains \"" << text << "\": " << (ok ? "ok" : "FAILED")
        << (held.empty() ? " (no such file)" : "") << "\n";
    if (!ok) ++*failed;
    return true;
}

}  // namespace host
