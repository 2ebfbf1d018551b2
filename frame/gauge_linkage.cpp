/*
 * Defines the C-linkage import table, one panel services row then a zero row, and the linkage
 * record.
 */
#include "platform/gauge/gauge_header.h"

extern "C" {
platform::gauge::ImportTableRecord ImportTable = {{platform::gauge::kPanelServicesImportId, nullptr}, {0, nullptr}};
platform::gauge::Linkage Linkage = {};
}
