/*
 * Translates between the host's token numbers and the names scenarios write, in both directions.
 * Both tables expand from the header's macro lists, so an entry added there is found here too.
 * Each lookup is a linear search that derives the written name through scenarioName, and nothing
 * is cached between calls.
 */
#include "platform/gauge/host_tokens.h"

#include <array>
#include <charconv>
#include <cctype>

namespace platform::gauge::token {

namespace {

struct Named {
    const char* name;   // as the table writes it: "BaroAltitude"
    std::int32_t id;
};
struct NamedFamily {
    const char* name;
    EngineFamily family;
};

constexpr Named kScalars[] = {
#define VELTRA_TOKEN_ENTRY(name, id) {#name, id},
    VELTRA_HOST_TOKENS(VELTRA_TOKEN_ENTRY)
#undef VELTRA_TOKEN_ENTRY
};
constexpr NamedFamily kFamilies[] = {
#define VELTRA_FAMILY_ENTRY(name, first, step) {#name, {first, step}},
    VELTRA_HOST_ENGINE_TOKENS(VELTRA_FAMILY_ENTRY)
#undef VELTRA_FAMILY_ENTRY
};

// "BaroAltitude" is written "baro_altitude", "Nav1Active" "nav1_active".
std::string scenarioName(const char* tableName) {
    std::string out;
    for (const char* c = tableName; *c; ++c) {
        bool upper = std::isupper(static_cast<unsigned char>(*c)) != 0;
        // A capital gets an underscore only after a non-capital, so "AltimeterInHg" gives
        // "altimeter_in_hg" and a run of capitals stays one word.
        if (upper && c != tableName && !std::isupper(static_cast<unsigned char>(c[-1]))) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return out;
}

std::optional<std::int32_t> plainNumber(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12x"; overflow arrives as an error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> byName(std::string_view name) {
    if (auto number = plainNumber(name)) return number;
    std::size_t open = name.find('[');
    if (open != std::string_view::npos) {
        if (name.back() != ']') return std::nullopt;
        // For "n1[1]" the length is 5 - 2 - 2 = 1, giving index 1 and token 624 + 19 = 643; "n1[]"
        // leaves an empty text, which plainNumber refuses.
        auto index = plainNumber(name.substr(open + 1, name.size() - open - 2));
        if (!index || *index < 0 || *index >= kEngineTokenCount) return std::nullopt;
        std::string_view familyName = name.substr(0, open);
        for (const NamedFamily& f : kFamilies) {
            if (scenarioName(f.name) == familyName) return engine(f.family, *index);
        }
        return std::nullopt;
    }
    for (const Named& n : kScalars) {
        if (scenarioName(n.name) == name) return n.id;
    }
    return std::nullopt;
}

std::string nameOf(std::int32_t id) {
    for (const Named& n : kScalars) {
        if (n.id == id) return scenarioName(n.name);
    }
    for (const NamedFamily& f : kFamilies) {
        for (int e = 0; e < kEngineTokenCount; ++e) {
            if (engine(f.family, e) == id) return scenarioName(f.name) + "[" + std::to_string(e) + "]";
        }
    }
    // The digits still read back through byName, which takes plain numbers first.
    return std::to_string(id);
}

}  // namespace platform::gauge::token
