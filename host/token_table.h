#pragma once
// The host's module variables by token id: the aircraft state as the module
// reads it, in the host's own units and scales.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/gauge/host_token_var.h"

namespace host {

class TokenTable {
public:
    void setDouble(std::int32_t id, double value);
    void setInt(std::int32_t id, std::int32_t value);
    void setText(std::int32_t id, const std::string& text);

    bool has(std::int32_t id) const { return values_.count(id) != 0; }
    double getDouble(std::int32_t id) const;   // an int token reads as its value; unknown or text reads 0
    // As an integer: an int token's own value; a double truncated and held to
    // the int range, 0 when it is not finite.
    std::int32_t getInt32(std::int32_t id) const;
    std::string getText(std::int32_t id) const;

    // Fills a module-variable record; a token the host does not know leaves it unchanged.
    void fill(platform::gauge::HostTokenVar& record) const;

    // Gives every token the value it has in `earlier` (a copy of this table
    // taken before), in place: a text the module holds stays valid unless its
    // value changes, and a token set since the copy reads 0.
    void restore(const TokenTable& earlier);

private:
    enum class Rep { Double, Int, Text };
    struct Value {
        Rep rep = Rep::Double;
        double number = 0.0;
        std::int32_t integer = 0;
        std::string text;
    };
    std::unordered_map<std::int32_t, Value> values_;
};

}  // namespace host
