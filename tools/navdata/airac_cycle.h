#pragma once
// The AIRAC cycle of the source data ("data cycle 2013.10" is cycle 1310) and
// its effective dates. Cycles last 28 days; cycle 2001 began on 2 January 2020.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace navdata {

struct AiracCycle {
    std::string name;       // "1310"
    std::string startDate;  // "19SEP"
    std::string endDate;    // "16OCT"
};

inline std::string airacDateText(std::chrono::sys_days day) {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::chrono::year_month_day ymd{day};
    char text[8];
    std::snprintf(text, sizeof text, "%02u%s", static_cast<unsigned>(ymd.day()),
                  months[static_cast<unsigned>(ymd.month()) - 1]);
    return text;
}

inline std::optional<AiracCycle> airacCycle(int year, int number) {
    using namespace std::chrono;
    if (year < 1990 || year > 2100 || number < 1 || number > 14) return std::nullopt;
    const sys_days epoch = sys_days{2020y / January / 2};
    const sys_days newYear = sys_days{std::chrono::year{year} / January / 1};
    long long offset = (newYear - epoch).count();
    // First cycle that starts in that year.
    long long k = offset >= 0 ? (offset + 27) / 28 : -((-offset) / 28);
    sys_days start = epoch + days{28 * (k + number - 1)};
    if (year_month_day{start}.year() != std::chrono::year{year}) return std::nullopt;
    char name[8];
    std::snprintf(name, sizeof name, "%02d%02d", year % 100, number);
    return AiracCycle{name, airacDateText(start), airacDateText(start + days{27})};
}

// Finds "data cycle YYYY.NN" in a header line.
inline std::optional<AiracCycle> airacCycleFromHeader(std::string_view header) {
    std::size_t at = header.find("data cycle ");
    if (at == std::string_view::npos) return std::nullopt;
    int year = 0, number = 0;
    std::string rest(header.substr(at + 11, 16));
    if (std::sscanf(rest.c_str(), "%4d.%2d", &year, &number) != 2) return std::nullopt;
    return airacCycle(year, number);
}

}  // namespace navdata
