/*
 * Turns the text of a scenario expression or condition into a tree and evaluates that tree against
 * a ConditionSource. Parser is a recursive descent over one cursor: clause() calls expression(),
 * which calls term(), which calls factor(), and factor() calls back for brackets. Condition::parse
 * collects the clauses into groups joined by "or", each a list joined by "and". Evaluation walks
 * the finished tree without changing it, so one parse can serve repeated checks. Both stages
 * report trouble by returning false with a reason, and evaluation also records the values it read
 * in an optional Seen.
 */
#include "host/scenario_condition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>

#include "platform/crt/c_locale.h"

namespace host::scenario {

namespace {
// Bounds the recursion of factor(). Depth 64 still passes, so 64 nested brackets parse and the
// 65th fails; a chain such as 1 + 2 + 3 is built by loops and adds no depth.
constexpr int kMaxDepth = 64;       // nesting of brackets and unary minus
// Counted over the whole condition, not per "and" group: 64 clauses pass, the 65th is refused.
constexpr std::size_t kMaxClauses = 64;

// The cast matters: isalpha is undefined for a negative char, which bytes above 127 become where
// char is signed.
bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Token names carry an engine index in brackets ("n1[0]").
bool isWordChar(char c) {
    // With ':' in the set, "token:n1[0]" is one word. '-' and '.' are outside it, so a stored name
    // ends before a minus or a "..".
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '[' || c == ']';
}
// These kinds need a key; "time" is absent because it takes none and factor() handles it
// separately.
bool isReadableKind(const std::string& kind) {
    return kind == "token" || kind == "sim" || kind == "var" || kind == "aircraft" || kind == "rwy" || kind == "turn" ||
           kind == "leg";
}
// Words that factor() refuses as stored names, so that "a > and" is reported as a missing value
// instead of reading a value called "and".
bool isKeyword(const std::string& w) {
    return w == "and" || w == "or" || w == "within" || w == "for" || w == "in" || w == "below" || w == "above" ||
           w == "text" || w == "no" || w == "mode" || w == "event" || w == "on" || w == "sent" || w == "since";
}
}  // namespace

std::string numberText(double value) {
    char buffer[64];
    // The shortest form of a double fits easily in 64 characters, so the result code needs no
    // check. to_chars writes no terminator, hence the string is built from the pointer range.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Labels keep the order of their first reading, and a repeated label only gets its value replaced:
// "a > 1 and a < 5" lists a once.
void Seen::note(const std::string& label, const std::string& value) {
    for (auto& v : values_) {
        if (v.first == label) {
            v.second = value;
            return;
        }
    }
    values_.emplace_back(label, value);
}

void Seen::note(const std::string& label, double value) {
    // Enough digits to tell a near miss, few enough to read.
    note(label, platform::crt::format("%.10g", value));
}

std::string Seen::text() const {
    std::string out;
    for (const auto& [label, value] : values_) {
        if (!out.empty()) out += ", ";
        out += label + " = " + value;
    }
    return out;
}

// ---------------------------------------------------------------- the trees

struct Expr {
    // Number uses number; Reference uses kindName and key; Stored uses key alone; Negate has only
    // left; the other four need both children, which evaluateExpr dereferences without a test.
    enum Kind { Number, Reference, Stored, Negate, Add, Subtract, Multiply, Divide } kind = Number;
    double number = 0.0;
    std::string kindName, key, label;   // a reference and how a report names it
    std::unique_ptr<Expr> left, right;
};

struct Clause {
    // The kind decides which fields count. Compare reads a, relation and b; Range reads a as the
    // value, b as the low end and c as the high end.
    enum Kind { Compare, Range, Text, Mode, Event } kind = Compare;
    std::string relation;
    std::unique_ptr<Expr> a, b, c;
    std::string text, gauge;            // text
    bool absent = false;                // "no text": holds when the gauge did not draw it
    // Empty means the whole gauge.
    std::optional<Box> box;
    std::string column, name;           // mode
    std::uint32_t event = 0;            // event
    // Empty means the event counts whatever value it was sent with.
    std::optional<std::int32_t> value;
    std::string mark;
};

// These members are defaulted here, not in the header, because destroying a unique_ptr to Expr or
// Clause needs the complete type, which the header only declares.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Condition::Condition() = default;
Condition::~Condition() = default;
Condition::Condition(Condition&&) noexcept = default;
Condition& Condition::operator=(Condition&&) noexcept = default;

// ---------------------------------------------------------------- parsing

class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool fail(const std::string& why) {
        // The first reason wins. Inner methods fail before their callers, so a text with no
        // closing quote keeps that message even though clause() then adds its more general one.
        if (error_.empty()) error_ = why;
        return false;
    }
    const std::string& error() const { return error_; }

    void skipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }
    std::size_t position() const { return pos_; }
    // substr throws when its start lies beyond the end, so the position is clamped.
    std::string rest() const { return s_.substr(std::min(pos_, s_.size())); }

    // The next word without taking it (letters, digits, '_', ':'), or "".
    std::string peekWord() {
        // This moves the cursor even though the word is only peeked at. takeWord() relies on it:
        // adding the word's length lands right behind the word only if the blanks are already
        // passed.
        skipBlanks();
        std::size_t p = pos_;
        if (p >= s_.size() || !isWordStart(s_[p])) return {};
        while (p < s_.size() && isWordChar(s_[p])) ++p;
        return s_.substr(pos_, p - pos_);
    }
    std::string takeWord() {
        std::string w = peekWord();
        pos_ += w.size();
        return w;
    }
    // Everything up to the next blank: mode names such as G/S, ids, keys.
    std::string rawWord() {
        skipBlanks();
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t') ++pos_;
        return s_.substr(start, pos_ - start);
    }
    std::string peekRawWord() {
        std::size_t keep = pos_;
        std::string w = rawWord();
        pos_ = keep;
        return w;
    }
    bool quoted(std::string* out) {
        skipBlanks();
        // No quote here gives false without a reason, leaving the message to the caller. There is
        // no escape character, so a text can't hold a quote itself; an empty pair of quotes is
        // accepted.
        if (pos_ >= s_.size() || s_[pos_] != '"') return false;
        std::size_t end = s_.find('"', pos_ + 1);
        if (end == std::string::npos) return fail("a text without its closing quote");
        *out = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        return true;
    }
    // A quoted text or one raw word.
    bool name(std::string* out) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == '"') return quoted(out);
        *out = rawWord();
        return !out->empty();
    }
    bool symbol(const char* op) {
        skipBlanks();
        std::size_t n = std::char_traits<char>::length(op);
        // This matches a prefix, so "<" also matches the start of "<=" and callers must try longer
        // symbols first. At the end of the text the comparison is simply unequal.
        if (s_.compare(pos_, n, op) != 0) return false;
        pos_ += n;
        return true;
    }
    bool number(double* out) {
        skipBlanks();
        std::size_t p = pos_;
        while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) ++p;
        // A dot followed by another dot belongs to a range: in "1..5" the number is 1 and ".." is
        // left for clause(). A sign is never read here; callers take it first.
        if (p < s_.size() && s_[p] == '.' && !(p + 1 < s_.size() && s_[p + 1] == '.')) {
            ++p;
            while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) ++p;
        }
        if (p == pos_) return false;
        auto value = platform::crt::parseStrictDecimal(std::string_view(s_).substr(pos_, p - pos_));
        if (!value) return false;
        // The cursor moves past the digits only on success, so a caller can try another reading at
        // the same place.
        pos_ = p;
        *out = *value;
        return true;
    }

    // The loop makes + and - group from the left: 10 - 4 - 3 becomes (10 - 4) - 3 = 3. Operands
    // come from term(), so in 2 + 3 * 4 the product is built first and the result is 14. A null
    // return means fail() has stored a reason or number() didn't match a value.
    std::unique_ptr<Expr> expression(int depth = 0) {
        auto left = term(depth);
        while (left) {
            Expr::Kind kind;
            if (symbol("+")) kind = Expr::Add;
            else if (peekMinus()) kind = Expr::Subtract;
            else break;
            auto right = term(depth);
            if (!right) return nullptr;
            left = binary(kind, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<Clause> clause();
    bool condition(Condition* out, bool allowTail);

private:
    // Takes the minus when there is one; the caller must not skip it again.
    bool peekMinus() {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == '-') {
            ++pos_;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Expr> binary(Expr::Kind kind, std::unique_ptr<Expr> a, std::unique_ptr<Expr> b) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->left = std::move(a);
        e->right = std::move(b);
        return e;
    }
    std::unique_ptr<Expr> term(int depth) {
        auto left = factor(depth);
        while (left) {
            Expr::Kind kind;
            if (symbol("*")) kind = Expr::Multiply;
            else if (symbol("/")) kind = Expr::Divide;
            else break;
            auto right = factor(depth);
            if (!right) return nullptr;
            left = binary(kind, std::move(left), std::move(right));
        }
        return left;
    }
    // Reads one operand, trying a minus, a bracket, a number and then a word. The minus applies to
    // the next factor alone, so -a * b is (-a) * b. Only the minus and the bracket pass depth + 1.
    std::unique_ptr<Expr> factor(int depth) {
        if (depth > kMaxDepth) {
            fail("an expression nested too deeply");
            return nullptr;
        }
        auto e = std::make_unique<Expr>();
        if (peekMinus()) {
            e->kind = Expr::Negate;
            e->left = factor(depth + 1);
            return e->left ? std::move(e) : nullptr;
        }
        if (symbol("(")) {
            auto inner = expression(depth + 1);
            if (!inner) return nullptr;
            if (!symbol(")")) {
                fail("a \"(\" without its \")\"");
                return nullptr;
            }
            return inner;
        }
        // A new Expr already has the kind Number, so a successful read completes the node.
        if (number(&e->number)) return e;
        std::string word = peekWord();
        if (word.empty() || isKeyword(word)) {
            // The raw word is used for the message because peekWord() returns nothing for a symbol
            // such as "<".
            std::string seen = peekRawWord();
            fail(seen.empty() ? "a value is missing" : "\"" + seen + "\" is not a value");
            return nullptr;
        }
        takeWord();
        // A pseudo point's leg name in its brackets: "leg:(T/D)".
        if (word == "leg:" && pos_ < s_.size() && s_[pos_] == '(') {
            // '(' is no word character, so the word stopped at "leg:". Everything through ")" is
            // appended, giving the key "(T/D)"; the bracket must follow the colon directly.
            const std::size_t close = s_.find(')', pos_);
            if (close == std::string::npos) {
                fail("a leg name \"(\" without its \")\"");
                return nullptr;
            }
            word += s_.substr(pos_, close + 1 - pos_);
            pos_ = close + 1;
        }
        e->kind = Expr::Reference;
        std::size_t colon = word.find(':');
        if (word == "time") {
            e->kindName = "time";
        } else if (colon != std::string::npos) {
            // Only the first colon splits, so "aircraft:100:0" has the kind "aircraft" and the key
            // "100:0".
            e->kindName = word.substr(0, colon);
            e->key = word.substr(colon + 1);
        } else if (isReadableKind(word)) {
            // The older two-word form: "token 74", "aircraft 100 0".
            e->kindName = word;
            // The key runs to the next blank, so an operator after it needs a blank before it. For
            // aircraft the second word is joined with a colon, making "aircraft 100 0" the same
            // key "100:0" as the colon form.
            e->key = rawWord();
            if (word == "aircraft") e->key += ":" + rawWord();
        } else {
            // Whether such a value has been stored is not known at parse time; evaluateExpr asks
            // the source.
            e->kind = Expr::Stored;
            e->key = word;
        }
        if (e->kind == Expr::Reference && e->kindName != "time" && !isReadableKind(e->kindName)) {
            fail("unknown kind of value \"" + e->kindName + "\"");
            return nullptr;
        }
        // A trailing colon is how a missing second word shows: "aircraft 100" at the end of the
        // text yields "100:".
        if (e->kind == Expr::Reference && e->kindName != "time" && (e->key.empty() || e->key.back() == ':')) {
            fail("\"" + word + "\" needs a key");
            return nullptr;
        }
        // Both spellings of a reference give the same label, so Seen lists them as one value.
        e->label = e->kind == Expr::Stored ? e->key : e->kindName + (e->key.empty() ? "" : ":" + e->key);
        return e;
    }
    bool box(Box* out) {
        double* parts[] = {&out->x, &out->y, &out->width, &out->height};
        for (double* p : parts) {
            // number() reads no sign, so the minus is taken here. Negative x and y are allowed,
            // while a negative width or height makes the box invalid.
            bool negative = symbol("-");
            if (!number(p)) return false;
            if (negative) *p = -*p;
        }
        return out->width >= 0.0 && out->height >= 0.0;
    }
    // Whether the words ahead are "within" and four numbers (a box, not a time limit).
    bool boxAhead() {
        // Parses on trial and puts the cursor back. "within 5" stops at the missing second number
        // and gives false, which leaves those words to be the condition's tail.
        std::size_t keep = pos_;
        Box b;
        bool yes = takeWord() == "within" && box(&b);
        pos_ = keep;
        return yes;
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

// The first word picks the form; anything but "no", "text", "mode" or "event" is read as an
// expression followed by a relation or "in". Null means failure, and the reason is normally in
// error_.
std::unique_ptr<Clause> Parser::clause() {
    auto c = std::make_unique<Clause>();
    std::string word = peekWord();
    if (word == "no") {
        takeWord();
        if (peekWord() != "text") {
            fail("no text \"...\" on <gauge name>");
            return nullptr;
        }
        c->absent = true;
        word = "text";
    }
    if (word == "text") {
        takeWord();
        c->kind = Clause::Text;
        if (!quoted(&c->text)) {
            fail("text needs its text in quotes");
            return nullptr;
        }
        if (takeWord() != "on") {
            fail("text \"...\" on <gauge name>");
            return nullptr;
        }
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == '"') {
            if (!quoted(&c->gauge)) return nullptr;
        } else {
            // The gauge's name: words up to a word that continues the line.
            std::string name;
            // Words are joined with single blanks, so extra blanks in an unquoted name are lost:
            // "left   panel for 5" gives "left panel" and stops at "for".
            while (!atEnd()) {
                std::string next = peekRawWord();
                if (next == "and" || next == "or" || next == "within" || next == "for") break;
                name += (name.empty() ? "" : " ") + rawWord();
            }
            c->gauge = name;
        }
        if (c->gauge.empty()) {
            fail("text \"...\" on <gauge name>");
            return nullptr;
        }
        if (boxAhead()) {
            // boxAhead() has just parsed these same characters, so box() can't fail here.
            takeWord();
            Box b;
            box(&b);
            c->box = b;
        }
        return c;
    }
    if (word == "mode") {
        takeWord();
        c->kind = Clause::Mode;
        c->column = takeWord();
        if (c->column != "lateral" && c->column != "vertical" && c->column != "speed" && c->column != "armed") {
            fail("mode lateral, vertical, speed or armed");
            return nullptr;
        }
        // A raw word keeps names with a slash whole; a name containing blanks has to be quoted.
        if (!name(&c->name)) {
            fail("mode " + c->column + " needs a name");
            return nullptr;
        }
        return c;
    }
    if (word == "event") {
        takeWord();
        c->kind = Clause::Event;
        double id = 0.0, value = 0.0;
        // The checks must precede the cast, since converting a double outside the target's range
        // is undefined. No lower bound is needed because number() never yields a negative value.
        if (!number(&id) || id != std::floor(id) || id > 4294967295.0) {
            fail("event needs an event id");
            return nullptr;
        }
        c->event = static_cast<std::uint32_t>(id);
        // The value is optional: without digits it stays empty, but a minus with no digits after
        // it is an error.
        bool negative = symbol("-");
        if (number(&value)) {
            if (negative) value = -value;
            if (value != std::floor(value) || value < -2147483648.0 || value > 2147483647.0) {
                fail("an event value is a 32-bit integer");
                return nullptr;
            }
            c->value = static_cast<std::int32_t>(value);
        } else if (negative) {
            fail("an event value is a 32-bit integer");
            return nullptr;
        }
        if (takeWord() != "sent" || takeWord() != "since") {
            fail("event <id> [<value>] sent since <mark>");
            return nullptr;
        }
        c->mark = takeWord();
        if (c->mark.empty()) {
            fail("event ... sent since needs a mark");
            return nullptr;
        }
        return c;
    }
    c->a = expression();
    if (!c->a) return nullptr;
    std::string w = peekWord();
    if (w == "in") {
        takeWord();
        c->kind = Clause::Range;
        // In "a in 100 .. 200" this expression ends at 100, because ".." is neither an operator
        // nor part of a number.
        c->b = expression();
        if (!c->b) return nullptr;
        if (!symbol("..")) {
            fail("in <low> .. <high>");
            return nullptr;
        }
        c->c = expression();
        return c->c ? std::move(c) : nullptr;
    }
    // The two-character symbols come first; otherwise "<=" would match as "<" and leave "="
    // behind.
    static const char* kRelations[] = {"<=", ">=", "==", "!=", "<", ">"};
    for (const char* r : kRelations) {
        if (symbol(r)) {
            c->relation = r;
            break;
        }
    }
    if (c->relation.empty() && (w == "below" || w == "above")) {
        takeWord();
        c->relation = w == "below" ? "<" : ">";
    }
    if (c->relation.empty()) {
        std::string seen = peekRawWord();
        fail(seen.empty() ? "a comparison needs \"<\", \">\", \"<=\", \">=\", \"==\", \"!=\", \"below\", \"above\" or \"in\""
                          : "\"" + seen + "\" is not a comparison (\"below\" or \"above\", \"<\", \">\", ... or \"in\")");
        return nullptr;
    }
    c->b = expression();
    return c->b ? std::move(c) : nullptr;
}

bool Parser::condition(Condition* out, bool allowTail) {
    std::size_t start = pos_;
    std::size_t clauses = 0;
    // The last group in anyOf_ is the one being filled, and "or" opens the next: "a > 1 and b > 2
    // or c > 3" gives one group of two clauses and one of a single clause.
    out->anyOf_.emplace_back();
    for (;;) {
        if (++clauses > kMaxClauses) return fail("too many clauses");
        auto c = clause();
        if (!c) return false;
        out->anyOf_.back().push_back(std::move(c));
        std::string w = peekWord();
        if (w == "and") {
            takeWord();
        } else if (w == "or") {
            takeWord();
            out->anyOf_.emplace_back();
        } else {
            break;
        }
    }
    std::size_t end = pos_;
    if (!atEnd() && !allowTail) return fail("unexpected \"" + peekRawWord() + "\"");
    // peekWord() has already moved past the blanks, so this cut can end in some and they are
    // trimmed. For "time > 5 for 3" the text is "time > 5" and the tail starts at "for".
    std::string text = s_.substr(start, end - start);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    out->text_ = text;
    return true;
}

bool Expression::parse(const std::string& text, Expression* out, std::string* why) {
    Parser p(text);
    auto root = p.expression();
    // Words left over are an error even though the tree is complete, which is why the next test
    // looks at the error as well as the root.
    if (root && !p.atEnd()) p.fail("unexpected \"" + p.peekRawWord() + "\"");
    if (!root || !p.error().empty()) {
        *why = p.error().empty() ? "bad expression" : p.error();
        return false;
    }
    out->root_ = std::move(root);
    out->text_ = text;
    return true;
}

bool Condition::parse(const std::string& text, Condition* out, std::string* tail, std::string* why) {
    Parser p(text);
    // Parsing fills a local object, so *out keeps its old content when the parse fails.
    Condition c;
    if (!p.condition(&c, tail != nullptr)) {
        *why = p.error().empty() ? "bad condition" : p.error();
        return false;
    }
    if (tail) *tail = p.rest();
    *out = std::move(c);
    return true;
}

// ---------------------------------------------------------------- evaluation

namespace {

// On false *out must not be used and the reason is in *why. Values are noted only after a
// successful read, and the left side is read before the right, so Seen follows the order of the
// text.
bool evaluateExpr(const Expr& e, ConditionSource& source, double* out, Seen* seen, std::string* why) {
    double a = 0.0, b = 0.0;
    switch (e.kind) {
    case Expr::Number:
        *out = e.number;
        return true;
    case Expr::Reference:
        if (!source.quantity(e.kindName, e.key, out, why)) return false;
        if (seen) seen->note(e.label, *out);
        return true;
    case Expr::Stored:
        if (!source.stored(e.key, out)) {
            *why = "no stored value \"" + e.key + "\"";
            return false;
        }
        if (seen) seen->note(e.label, *out);
        return true;
    case Expr::Negate:
        if (!evaluateExpr(*e.left, source, &a, seen, why)) return false;
        *out = -a;
        return true;
    default:
        break;
    }
    if (!evaluateExpr(*e.left, source, &a, seen, why) || !evaluateExpr(*e.right, source, &b, seen, why)) return false;
    switch (e.kind) {
    case Expr::Add: *out = a + b; break;
    case Expr::Subtract: *out = a - b; break;
    case Expr::Multiply: *out = a * b; break;
    default:
        // The single-child and leaf kinds returned earlier, so Divide is what remains. The test
        // also catches negative zero.
        if (b == 0.0) {
            *why = "division by zero";
            return false;
        }
        *out = a / b;
        break;
    }
    return true;
}

// False means the clause could not be checked, which is different from *holds being false.
bool evaluateClause(const Clause& c, ConditionSource& source, bool* holds, Seen* seen, std::string* why) {
    switch (c.kind) {
    case Clause::Compare: {
        double a = 0.0, b = 0.0;
        if (!evaluateExpr(*c.a, source, &a, seen, why) || !evaluateExpr(*c.b, source, &b, seen, why)) return false;
        // The parser stores one of six relations, so the last branch is "!=". Both equality tests
        // are exact, with no tolerance.
        const std::string& r = c.relation;
        *holds = r == "<" ? a < b : r == ">" ? a > b : r == "<=" ? a <= b : r == ">=" ? a >= b : r == "==" ? a == b : a != b;
        return true;
    }
    // Both ends belong to the range, and a low end above the high end, as in 10 .. 5, holds for no
    // value.
    case Clause::Range: {
        double a = 0.0, low = 0.0, high = 0.0;
        if (!evaluateExpr(*c.a, source, &a, seen, why) || !evaluateExpr(*c.b, source, &low, seen, why) ||
            !evaluateExpr(*c.c, source, &high, seen, why)) {
            return false;
        }
        *holds = a >= low && a <= high;
        return true;
    }
    case Clause::Text: {
        std::string shown;
        if (!source.textShown(c.gauge, c.text, c.box ? &*c.box : nullptr, holds, &shown, why)) return false;
        // Only a successful answer is inverted; when the source can't answer, "no text" fails as
        // well.
        if (c.absent) *holds = !*holds;
        if (seen) seen->note("texts on " + c.gauge, shown.empty() ? "none" : shown);
        return true;
    }
    case Clause::Mode: {
        std::vector<std::string> names;
        if (!source.modeNames(c.column, &names, why)) return false;
        // The names joined by blanks let a quoted name match several at once, in the order the
        // source gave them; a single name matches any one of them.
        std::string all;
        for (const std::string& n : names) all += (all.empty() ? "" : " ") + n;
        *holds = all == c.name || std::find(names.begin(), names.end(), c.name) != names.end();
        if (seen) seen->note("mode " + c.column, all.empty() ? "none" : all);
        return true;
    }
    case Clause::Event: {
        int count = 0;
        if (!source.eventsSince(c.event, c.value, c.mark, &count, why)) return false;
        *holds = count > 0;
        if (seen) {
            // The label repeats the clause, for example "event 7 -1 since start", with the count
            // after it as "2 times".
            seen->note("event " + std::to_string(c.event) + (c.value ? " " + std::to_string(*c.value) : "") + " since " + c.mark,
                       std::to_string(count) + (count == 1 ? " time" : " times"));
        }
        return true;
    }
    }
    return false;
}

}  // namespace

bool Expression::evaluate(ConditionSource& source, double* out, Seen* seen, std::string* why) const {
    // The root is null in a default-constructed Expression and in one that was moved from.
    if (!root_) {
        *why = "empty expression";
        return false;
    }
    return evaluateExpr(*root_, source, out, seen, why);
}

bool Condition::evaluate(ConditionSource& source, bool* holds, Seen* seen, std::string* why) const {
    // Every clause is read, so a report shows all the values the condition names.
    bool any = false;
    // There is no early exit, so a clause that can't be read fails the whole condition even when
    // an earlier group already holds. A condition with no groups returns true with *holds false.
    for (const auto& group : anyOf_) {
        bool all = true;
        for (const auto& clause : group) {
            bool h = false;
            if (!evaluateClause(*clause, source, &h, seen, why)) return false;
            // The clause was evaluated above, before this &&, so a false "all" doesn't skip
            // reading the later ones.
            all = all && h;
        }
        any = any || all;
    }
    *holds = any;
    return true;
}

}  // namespace host::scenario
