#include "display/display_key_reader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// strtod under the "C" rules the layout text is written with; no number, or
// an infinite or undefined one, reads as 0.
double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return 0.0;
    return v;
}

}  // namespace

DisplayKeyReader::DisplayKeyReader(std::string_view profileText, std::string section)
    : source_(profileText), section_(std::move(section)) {}

std::optional<std::string> DisplayKeyReader::value(const char* key) const {
    char buffer[kValueCapacity] = {};
    source_.getString(section_.c_str(), key, kMissingText, buffer, sizeof buffer);
    if (std::strcmp(buffer, kMissingText) == 0) return std::nullopt;
    return std::string(buffer);
}

int DisplayKeyReader::readInt(const char* key, int defaultValue) const {
    auto v = value(key);
    if (!v) return defaultValue;
    int out = 0;
    if (std::sscanf(v->c_str(), "%d", &out) != 1) return 0;
    return out;
}

double DisplayKeyReader::readDouble(const char* key, double defaultValue) const {
    auto v = value(key);
    return v ? parseNumber(*v) : defaultValue;
}

float DisplayKeyReader::readFloat(const char* key, float defaultValue) const {
    auto v = value(key);
    if (!v) return defaultValue;
    double d = parseNumber(*v);
    // Beyond float range the value would turn infinite; it reads as unparsable.
    if (std::fabs(d) > 3.4e38) return 0.0f;
    return static_cast<float>(d);
}

int DisplayKeyReader::readBool(const char* key, int defaultValue) const {
    auto v = value(key);
    if (!v) return defaultValue;
    for (const char* yes : {"YES", "TRUE", "1", "ON"}) {
        if (equalsNoCase(*v, yes)) return 1;
    }
    for (const char* no : {"NO", "FALSE", "0", "OFF"}) {
        if (equalsNoCase(*v, no)) return 0;
    }
    return defaultValue;
}

int DisplayKeyReader::readEnum(const char* key, std::initializer_list<const char*> names, int defaultValue) const {
    auto v = value(key);
    if (!v) return defaultValue;
    int index = 0;
    for (const char* name : names) {
        if (equalsNoCase(*v, name)) return index;
        ++index;
    }
    return defaultValue;
}

int DisplayKeyReader::readNumberList(const char* key, double* values, int capacity, char separator) const {
    if (!values || capacity <= 0) return 0;
    for (int i = 0; i < capacity; ++i) values[i] = 0.0;
    auto v = value(key);
    if (!v) return 0;
    int stored = 0;
    std::size_t start = 0;
    const std::string& text = *v;
    while (start <= text.size() && stored < capacity) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) values[stored++] = parseNumber(text.substr(start, end - start));
        start = end + 1;
    }
    return stored;
}
