#include "frame/base/message_window.h"

#include <cstring>

#include "frame/base/module_load.h"
#include "platform/crt/trace.h"

namespace {
bool shown = false;
char lines[2][200] = {};

void reset() {
    shown = false;
    lines[0][0] = lines[1][0] = '\0';
}
const bool registered = registerModuleLoadReset(reset);

void copyLine(char* out, const char* in) {
    std::strncpy(out, in ? in : "", 199);
    out[199] = '\0';
}
}  // namespace

void showMessageWindow(const char* line1, const char* line2) {
    copyLine(lines[0], line1);
    copyLine(lines[1], line2);
    shown = true;
    platform::crt::traceMessage("[MSG] %s / %s", lines[0], lines[1]);
}

bool messageWindowExists() { return shown; }

void destroyMessageWindow() { reset(); }

std::string messageWindowText() { return shown ? std::string(lines[0]) + "\n" + lines[1] : std::string(); }
