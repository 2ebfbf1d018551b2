#pragma once
// One line the warning engine can show on the engine and warning display: a
// warning, a caution, a memo or a status line, with the flags the engine and
// the display lists keep on it. The warning engine owns the records; the
// display lists only point at them.
#include <cstddef>
#include <cstdint>
#include <string_view>

enum EcamLevel : std::int32_t {
    kEcamNoRank = 0,    // the inhibit memos
    kEcamWarning = 1,
    kEcamCaution = 2,
    kEcamMemo = 3,      // memo or status line
};

class EcamMessage {
public:
    static constexpr std::size_t kTextCapacity = 100;   // with the terminator

    EcamMessage() = default;
    // Active, listed and cleared start at 0. A text longer than the record is cut.
    EcamMessage(std::u16string_view text, int level);
    // Narrow text, one byte a character (Latin-1).
    EcamMessage(std::string_view text, int level);

    const char16_t* text() const { return text_; }
    std::size_t textLength() const;
    void setText(std::u16string_view text);
    void setText(std::string_view text);

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    int isActive() const { return active_; }
    void setActive(int active) { active_ = active; }
    int isListed() const { return listed_; }
    void setListed(int listed) { listed_ = listed; }
    int isCleared() const { return cleared_; }
    void setCleared(int cleared) { cleared_ = cleared; }

private:
    char16_t text_[kTextCapacity] = {};
    std::int32_t level_ = kEcamNoRank;
    std::int32_t active_ = 0;
    std::int32_t listed_ = 0;
    std::int32_t cleared_ = 0;
};
