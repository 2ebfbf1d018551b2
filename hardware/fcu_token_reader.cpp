/*
 * Cuts incoming bytes into tokens: the caller fills readSpace, reports the count to commit, then
 * drains next.
 */
#include "hardware/fcu_token_reader.h"

#include <algorithm>
#include <cstring>

char* FcuTokenReader::readSpace() {
    if (receivePosition_ > kTailLimit) receivePosition_ = 0;
    return buffer_ + receivePosition_;
}

void FcuTokenReader::commit(std::size_t n) {
    n = std::min(n, kReadBytes);
    // Repeats the reset of readSpace so both agree on the offset; 40 held bytes plus 20 new ones
    // just fill the buffer.
    if (receivePosition_ > kTailLimit) receivePosition_ = 0;
    receivePosition_ += static_cast<int>(n);
    int start = 0;
    for (int i = 0; i < receivePosition_; ++i) {
        if (buffer_[i] != '\0') continue;
        ready_.emplace_back(buffer_ + start, static_cast<std::size_t>(i - start));
        start = i + 1;
    }
    const int tail = receivePosition_ - start;
    // With "K05" held, reading "0", NUL, "B0" queues "K050" and moves "B0" to the front.
    if (start > 0 && tail > 0) std::memmove(buffer_, buffer_ + start, static_cast<std::size_t>(tail));
    receivePosition_ = tail;
}

std::optional<std::string> FcuTokenReader::next() {
    if (ready_.empty()) return std::nullopt;
    std::string token = std::move(ready_.front());
    ready_.pop_front();
    return token;
}

void FcuTokenReader::reset() {
    receivePosition_ = 0;
    ready_.clear();
}
