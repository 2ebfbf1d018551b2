/*
 * Copies an item field by field, because assigning the whole struct would also overwrite the
 * destination's own ID and name.
 */
#include "fm/nav_item.h"

#include "fm/wide_field.h"

void copyNavItem(NavItem& destination, const NavItem& source) {
    copyWideField(destination.ident, wideFieldView(source.ident));
    copyWideField(destination.frequency, wideFieldView(source.frequency));
    destination.kind = source.kind;
    destination.latitude = source.latitude;
    destination.longitude = source.longitude;
    destination.elevation = source.elevation;
}
