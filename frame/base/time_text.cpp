/*
 * Formats seconds as text: 125 gives 02'05, 3600 switches to 01:00, and 90000 wraps past midnight
 * to 01:00.
 */
#include "frame/base/time_text.h"

#include "platform/crt/c_locale.h"

std::string formatElapsedTimeText(int seconds) {
    if (seconds < 3600) return platform::crt::format("%02d'%02d", seconds / 60, seconds % 60);
    return formatClockTimeText(seconds);
}

std::string formatClockTimeText(int seconds) {
    return platform::crt::format("%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
}
