#pragma once
// The service tables a host hands out as exports of its own modules (its
// keyboard, its windows): found by module and symbol name, each starting with
// its size in bytes and growing at the end only.
#include <cstddef>
#include <cstdint>

#include "platform/gauge/panel_services.h"

namespace platform::gauge {

// The host's table of type T, or null when the host has none.
template <typename T>
const T* findHostTable(const char* moduleName, const char* symbol) {
    return static_cast<const T*>(findHostSymbol(findHostModule(moduleName), symbol));
}

// An entry of the table when the table is long enough to hold it, else null.
template <typename T, typename F>
F tableEntry(const T* table, F T::*member) {
    if (!table) return nullptr;
    static const T probe{};
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                                 reinterpret_cast<const char*>(&probe));
    if (offset + sizeof(F) > table->size) return nullptr;
    return table->*member;
}

}  // namespace platform::gauge
