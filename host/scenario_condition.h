#pragma once
// The conditions and expressions of scenario scripts.
//
//   condition  := clause { and clause } { or clause { and clause } }   ("and" binds tighter)
//   clause     := expr <|>|<=|>=|==|!=|below|above expr
//               | expr in expr .. expr
//               | [no] text "<text>" on <gauge name> [within <x> <y> <width> <height>]
//               | mode lateral|vertical|speed|armed <name>
//               | event <id> [<value>] sent since <mark>
//   expr       := term { +|- term };  term := factor { *|/ factor }
//   factor     := number | -factor | ( expr ) | time | <kind>:<key> | <kind> <key> | stored name
//
// Kinds are token, sim, var, aircraft (aircraft:<number>:<index>), rwy, turn
// (turn:<mark>, the degrees turned since the mark, see scenario.h) and leg
// (leg:<name>, where a leg of the FMGC's plan lies from the active one, see
// scenario_flight_plan.h; "leg:(T/D)" for a pseudo point); a
// bare word is a value kept by "store"; numbers are plain decimals. A text
// clause holds when a string the gauge drew last contains the text (its centre
// inside the box, in the gauge's pixels, when one is given); "no text" holds
// when none of them does. Gauge names run to
// the next "and", "or", "within" or "for"; quote them when they hold one of
// those words. Mode names are those of host/flight_mode_names.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gauge/host_tokens.h"

namespace token = platform::gauge::token;

namespace host::scenario {

// A part of a gauge, in its pixels.
struct Box {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

// What was read while a condition was checked, for the report of a failure.
class Seen {
public:
    void note(const std::string& label, const std::string& value);
    void note(const std::string& label, double value);
    std::string text() const;   // "token:baro_altitude = 6950.2, mode vertical = ALT"
    bool empty() const { return values_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

// What a condition reads; the scenario runner answers. Each returns false
// with the reason when the thing asked for does not exist.
class ConditionSource {
public:
    virtual ~ConditionSource() = default;
    virtual bool quantity(const std::string& kind, const std::string& key, double* out, std::string* why) = 0;
    virtual bool stored(const std::string& name, double* out) const = 0;
    // Whether the gauge's last drawing shows the text (inside the box when
    // given); `shown` lists what it showed there.
    virtual bool textShown(const std::string& gauge, const std::string& text, const Box* box, bool* found,
                           std::string* shown, std::string* why) = 0;
    // The names the module shows in a mode column ("armed" may hold two).
    virtual bool modeNames(const std::string& column, std::vector<std::string>* names, std::string* why) = 0;
    // How often the module sent the event (with that value, when given) since the mark.
    virtual bool eventsSince(std::uint32_t id, const std::optional<std::int32_t>& value, const std::string& mark, int* count,
                             std::string* why) = 0;
};

struct Expr;
struct Clause;

class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Parses the whole text; false with the reason.
    static bool parse(const std::string& text, Expression* out, std::string* why);
    bool evaluate(ConditionSource& source, double* out, Seen* seen, std::string* why) const;
    const std::string& text() const { return text_; }

private:
    friend class Parser;
    std::unique_ptr<Expr> root_;
    std::string text_;
};

class Condition {
public:
    Condition();
    ~Condition();
    Condition(Condition&&) noexcept;
    Condition& operator=(Condition&&) noexcept;

    // Parses a condition from the start of the text. When `tail` is given, the
    // words after the condition (a "within <seconds>", a "for <seconds>") are
    // left in *tail; otherwise the text must end with the condition.
    static bool parse(const std::string& text, Condition* out, std::string* tail, std::string* why);
    bool evaluate(ConditionSource& source, bool* holds, Seen* seen, std::string* why) const;
    const std::string& text() const { return text_; }

private:
    friend class Parser;
    std::vector<std::vector<std::unique_ptr<Clause>>> anyOf_;   // or of ands
    std::string text_;
};

// Numbers as the reports print them: the shortest text that reads back the same.
std::string numberText(double value);

}  // namespace host::scenario
