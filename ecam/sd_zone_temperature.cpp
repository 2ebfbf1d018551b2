#include "ecam/sd_zone_temperature.h"

#include <cmath>

#include "ecam/sd_page_text.h"

std::u16string zoneTemperatureText(double celsius) {
    // Halves go up: 23.5 reads 24, -10.5 reads -10.
    return sdWholeText(std::floor(celsius + 0.5));
}
