/*
 * Looks the variable up by name, registers it when no positive id comes back, then writes the
 * value.
 */
#include "frame/base/named_variable.h"

#include <cstdint>

#include "platform/gauge/panel_services.h"

int setNamedVariable(const char* name, double value) {
    // A null name reaches no host call.
    if (!name) return 0;
    std::int32_t id = platform::gauge::checkNamedVariable(name);
    if (id > 0) {
        platform::gauge::setNamedVariableValue(id, value);
        return 1;
    }
    id = platform::gauge::registerNamedVariable(name);
    if (id > 0) platform::gauge::setNamedVariableValue(id, value);
    return 0;
}
