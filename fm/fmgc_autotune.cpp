// The FMGC's VOR autotune: the nearest VOR-class stations around the aircraft, looked up in the navigation database.
#include <cmath>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "platform/crt/crt_rand.h"

namespace {

constexpr double kBoxHalfWidthMetres = 74080.0;  // 40 NM
constexpr double kEarthRadiusMetres = 6367311.808;
constexpr double kRadToDeg = 57.29577951308232;
constexpr int kListCapacity = 70;

// A pick in 0..n-1: the generator's top value would otherwise name row n.
int pickIndex(int n) {
    int i = static_cast<int>(platform::crt::rand() * (1.0 / 32767.0) * n);
    return i >= n ? n - 1 : i;
}

}  // namespace

void Fmgc::autotuneVors() {
    if (!isPositionValid()) return;
    NavDatabase* database = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!database || database->isMissing()) return;

    const double lat = position.latitude;
    const double dLat = kBoxHalfWidthMetres / kEarthRadiusMetres * kRadToDeg;
    const double cosLat = std::cos(lat / kRadToDeg);
    const double dLon = std::fabs(cosLat) > 1e-9 ? std::fabs(kBoxHalfWidthMetres / (kEarthRadiusMetres * cosLat)) * kRadToDeg
                                                 : 180.0;
    NavDatabase::Box box{lat - dLat, lat + dLat, position.longitude - dLon, position.longitude + dLon};

    NavItem list[kListCapacity];
    platform::db::Recordset rows = database->queryAutotuneVorsInBox(box);
    int n = 0;
    for (; !rows.isEof() && n < kListCapacity; rows.moveNext(), ++n) {
        NavItem& item = list[n];
        item = NavItem{};
        item.kind = 1;
        copyNarrowToWideField(item.ident, rows.field("Ident").asText());
        copyNarrowToWideField(item.frequency, NavDatabase::frequencyTextOfRow(rows));
        item.latitude = rows.field("Latitude").asDouble();
        item.longitude = rows.field("Longtitude").asDouble();
        item.elevation = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
    }
    // Nothing in range: leave the receivers on what they have.
    if (n == 0) return;

    const int i = pickIndex(n);
    int j = pickIndex(n);
    while (n > 1 && j == i) j = pickIndex(n);

    if (!vorAutotuneHandler_) return;
    vorAutotuneHandler_(1, list[i], -1);
    vorAutotuneHandler_(2, list[j], -1);
}
