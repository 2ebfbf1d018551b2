#pragma once
// The MCDU screen as text for outside MCDU hardware: a 24 x 14 character grid
// addressed by escape codes (ESC "[col;rowH" moves, both from 0), with codes
// for size and colour, built into one bounded buffer per draw.
#include <cstddef>
#include <string_view>

class McduScreenStream {
public:
    static constexpr int kColumns = 24;
    static constexpr int kRows = 14;
    static constexpr int kScratchpadRow = 13;
    static constexpr int kFieldCount = 12;
    static constexpr std::size_t kLineMemoryBytes = 30;
    // With its terminator; appends stop at the limit.
    static constexpr std::size_t kBufferBytes = 2000;

    McduScreenStream();

    void moveTo(int column, int row);
    void putChar(char ch);
    void append(std::string_view text);
    void writeAt(int column, int row, std::string_view text);
    // ESC "[2J" unless the buffer holds it already; the line memories empty.
    void clearScreen();
    void clearScratchpad();
    void smallText() { append("\x1b[50m"); }
    void largeText() { append("\x1b[51m"); }
    void setGreen() { append("\x1b[32m"); }
    void setYellow() { append("\x1b[33m"); }
    void setMagenta() { append("\x1b[35m"); }
    void setCyan() { append("\x1b[36m"); }
    void setWhite() { append("\x1b[37m"); }
    void setBoxColour() { append("\x1b[38m"); }

    const char* buffer() const { return buffer_; }
    std::size_t length() const { return length_; }
    std::string_view text() const { return {buffer_, length_}; }
    void reset();

    // The last plain text written for a field (0-11), at most 29 bytes.
    std::string_view lineMemory(int field) const;
    void setLineMemory(int field, std::string_view text);

private:
    char buffer_[kBufferBytes];
    std::size_t length_ = 0;
    char memory_[kFieldCount][kLineMemoryBytes] = {};
};
