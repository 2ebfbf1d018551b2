// The navigation data text formats the database builder reads, line by line:
// apt.dat headers and runways, nav.dat stations, fix.dat, awy.dat, the cycle header.
#include <string>

#include "tools/navdata/airac_cycle.h"
#include "tools/navdata/nav_encoding.h"
#include "tools/navdata/nav_text_records.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(nav_text_records) {
    std::string_view input = veltra_fuzz::text(data, size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        navdata::readAirportHeader(line);
        navdata::readLandRunway(line);
        navdata::readFixRecord(line);
        navdata::readAirwaySegment(line);
        navdata::airacCycleFromHeader(std::string(line));
        if (auto r = navdata::readNavRecord(line)) {
            navdata::vhfFrequencyBcd(r->frequency);
            navdata::ndbFrequencyBcd(r->frequency);
            navdata::dmeChannelOf(r->frequency);
            navdata::elevation16(r->elevationFt);
        }
    }
    return 0;
}
