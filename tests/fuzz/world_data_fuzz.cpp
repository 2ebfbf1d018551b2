// The stand-in host's world loader: nav.dat and apt.dat of a folder. The input
// is both files, split at the first line that reads "%%".
#include <filesystem>
#include <string>

#include "host/flight/world_data.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(world_data) {
    static const std::string folder = veltra_fuzz::scratchPath("world");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string_view input = veltra_fuzz::text(data, size);
    std::size_t split = input.find("\n%%\n");
    std::string_view nav = input.substr(0, split);
    std::string_view apt = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
    if (!veltra_fuzz::writeScratch(folder + "/nav.dat", nav) || !veltra_fuzz::writeScratch(folder + "/apt.dat", apt)) {
        return 0;
    }
    host::flight::WorldData world;
    std::string why;
    if (world.load(folder, &why)) {
        for (const auto& a : world.airports()) {
            host::flight::RunwayThreshold t;
            world.threshold(a.icao, "09", &t);
            break;
        }
    }
    return 0;
}
