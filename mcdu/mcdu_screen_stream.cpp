/*
 * Collects one draw's characters and escape codes in a fixed buffer that stays null-terminated.
 * Every byte of it enters through append, which cuts what does not fit. The line memories are a
 * separate store: reset empties the buffer but keeps them, while clearScreen empties them.
 */
#include "mcdu/mcdu_screen_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A new stream starts with a move to 0,0; after reset the buffer is empty and holds no such move.
McduScreenStream::McduScreenStream() {
    buffer_[0] = 0;
    moveTo(0, 0);
}

void McduScreenStream::moveTo(int column, int row) {
    char code[32];
    const int n = std::snprintf(code, sizeof code, "\x1b[%d;%dH", std::clamp(column, 0, kColumns - 1),
                                std::clamp(row, 0, kRows - 1));
    append(std::string_view(code, n > 0 ? static_cast<std::size_t>(n) : 0));
}

void McduScreenStream::putChar(char ch) { append(std::string_view(&ch, 1)); }

void McduScreenStream::append(std::string_view text) {
    // With 1990 bytes held, 2000 - 1 - 1990 leaves room for 9; a longer text is cut there, even
    // inside an escape code.
    const std::size_t room = kBufferBytes - 1 - length_;
    const std::size_t n = std::min(room, text.size());
    std::memcpy(buffer_ + length_, text.data(), n);
    length_ += n;
    buffer_[length_] = 0;
}

void McduScreenStream::writeAt(int column, int row, std::string_view text) {
    moveTo(column, row);
    append(text);
}

void McduScreenStream::clearScreen() {
    if (text().find("\x1b[2J") == std::string_view::npos) append("\x1b[2J");
    for (auto& line : memory_) line[0] = 0;
}

void McduScreenStream::clearScratchpad() { append("\x1b[3J"); }

void McduScreenStream::reset() {
    length_ = 0;
    buffer_[0] = 0;
}

std::string_view McduScreenStream::lineMemory(int field) const {
    if (field < 0 || field >= kFieldCount) return {};
    return memory_[field];
}

void McduScreenStream::setLineMemory(int field, std::string_view text) {
    if (field < 0 || field >= kFieldCount) return;
    const std::size_t n = std::min(text.size(), kLineMemoryBytes - 1);
    std::memcpy(memory_[field], text.data(), n);
    memory_[field][n] = 0;
}
