// The host's panel description text: windows and the gauges placed on them.
#include <string>

#include "host/panel_description.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(panel_description) {
    std::string error;
    host::PanelDescription::parse(std::string(veltra_fuzz::text(data, size)), &error);
    return 0;
}
