#pragma once
// The receive side of the hardware FCU's token stream: reads of at most 20
// bytes land after the unfinished tail in a 60-byte buffer; every NUL-ended
// token is handed on in order and the tail kept. A tail that grew past 40
// bytes without its NUL is dropped before the next read.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

class FcuTokenReader {
public:
    static constexpr std::size_t kBufferBytes = 60;
    static constexpr int kTailLimit = 40;
    static constexpr std::size_t kReadBytes = 20;

    // Where the next read goes (room for kReadBytes); drops an overlong tail first.
    char* readSpace();
    // The read put n bytes (at most kReadBytes) at readSpace().
    void commit(std::size_t n);
    // The oldest complete token, or none.
    std::optional<std::string> next();
    bool hasToken() const { return !ready_.empty(); }
    int tailBytes() const { return receivePosition_; }
    void reset();

private:
    char buffer_[kBufferBytes] = {};
    int receivePosition_ = 0;
    std::deque<std::string> ready_;
};
