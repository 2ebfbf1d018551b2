#pragma once
// One navigation-database object as the program passes it around: map items,
// ident-lookup results and the VOR stations the FMGC has tuned.

// What a NavItem holds.
enum NavItemKind : int {
    kNavItemVor = 1,  // the VOR class: VOR, VORTAC, TACAN, VOR-DME
    kNavItemNdb = 4,  // the NDB class: NDB, NDB-DME
    kNavItemAirport = 8,
    kNavItemWaypoint = 16,
    kNavItemIls = 32,
};

struct NavItem {
    int ID = -1;
    double latitude = 0.0;
    double longitude = 0.0;
    double elevation = 0.0;
    char16_t ident[10] = {};
    char16_t name[30] = {};
    int kind = 0;  // 1 VOR-class navaid, 4 NDB-class navaid, 8 airport, 16 waypoint, 32 ILS
    char16_t frequency[10] = {};
};

// Copies ident, frequency text, kind and position; the destination keeps its ID and name.
void copyNavItem(NavItem& destination, const NavItem& source);
