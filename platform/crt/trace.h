#pragma once
// Debug trace lines, in place of the debugger output. Lines are written only
// while the trace level (the "DebugLevel" setting) is above 0; each carries
// its bracketed tag ("[EHID]", "[CFP]").
#include <functional>
#include <string>

namespace platform::crt {

void setTraceLevel(int level);
int traceLevel();

// Where trace lines go; the default writes them to stderr. Tests install a sink.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);

// Formats at most 767 characters (longer lines are cut) and hands them to the sink.
void traceMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line written whatever the trace level: for the few events a user must see
// in every run (which data file a load read), once per module load at most.
void noticeMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform::crt
