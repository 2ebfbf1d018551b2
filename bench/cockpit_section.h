#pragma once
// One section of the cockpit's data file, read from the source tree, as the
// display benchmarks configure their displays with it.
#include <fstream>
#include <sstream>
#include <string>

// The cockpit's whole data-file text, read from the source tree.
inline std::string cockpitDataFileText() {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with these lines ("Key=value\r\n" each) added at the top of a section.
inline std::string withSectionKeys(std::string text, const std::string& section, const std::string& lines) {
    const std::size_t header = text.find("[" + section + "]");
    if (header == std::string::npos) return text;
    const std::size_t lineEnd = text.find('\n', header);
    text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 1, lines);
    return text;
}

inline std::string cockpitDataFileSection(const std::string& name) {
    std::ifstream in(VELTRA_SOURCE_DIR "/data/datafile/T610KTR.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str(), header = "[" + name + "]";
    const std::size_t start = all.find(header);
    if (start == std::string::npos) return header + "\n";
    const std::size_t end = all.find("\n[", start + 1);
    return all.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}
