#include "fm/nav_database.h"

#include <filesystem>
#include <string>

#include "platform/gauge/panel_services.h"

const char* const kNavDatabasePath = "Lumavesta/Nd/nd.mdb";

NavDatabase::NavDatabase() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::path(platform::gauge::hostFolder()) / kNavDatabasePath;
    missing_ = !std::filesystem::is_regular_file(path, ec);
}
