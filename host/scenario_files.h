#pragma once
// Scenario checks of the files the module writes for the host:
//
//   expect file <path> contains "<text>"
//                          the file holds the text (a line of it, or any part);
//                          a failure is counted like any expectation. The path
//                          is relative to the host's folder; "documents/..." is
//                          the user's documents folder, "flight-files/..." the
//                          host's flight-files folder in it. A path leading out
//                          of its folder ("..") or absolute is refused.
#include <iosfwd>
#include <optional>
#include <string>

namespace host {

class SimHost;

// None when the line is not "expect file"; else whether it ran, the reason in *why.
std::optional<bool> runFileExpectation(const std::string& line, SimHost& host, std::ostream& out, int* failed,
                                       std::string* why);

}  // namespace host
