/*
 * Formats a line into a fixed buffer and passes it to the installed sink, or to stderr without
 * one. traceMessage checks the level before formatting; noticeMessage skips that check.
 */
#include "platform/crt/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/crt/c_locale.h"

namespace platform::crt {

namespace {
std::atomic<int> level{0};
std::mutex sinkMutex;
// A local static, so the sink exists even when another file's initialisation traces first.
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

void setTraceLevel(int l) { level.store(l); }
int traceLevel() { return level.load(); }

void setTraceSink(TraceSink s) {
    std::lock_guard lock(sinkMutex);
    sink() = std::move(s);
}

namespace {
void writeLine(const char* fmt, va_list args) {
    char buffer[768];
    formatToV(buffer, sizeof buffer, fmt, args);
    // Held while the sink runs, so a sink must not trace or replace itself: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex);
    if (sink()) {
        sink()(buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
}
}  // namespace

void traceMessage(const char* fmt, ...) {
    if (level.load() <= 0) return;
    va_list args;
    va_start(args, fmt);
    writeLine(fmt, args);
    va_end(args);
}

void noticeMessage(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine(fmt, args);
    va_end(args);
}

}  // namespace platform::crt
