/*
 * Opens a pseudo-terminal pair and works its master end: bytes read there are cut at each NUL into
 * tokens, and each token updates the power, lamp and window state the getters report. State
 * changes on the receiving side happen inside poll, so a getter answers as of the last poll.
 * Sending writes straight to the master and touches none of that state.
 */
#include "host/fcu_peer.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace host {

namespace {
constexpr std::size_t kTokenLimit = 64;        // a longer run without NUL is dropped
constexpr std::size_t kTokenLogLimit = 100000;
}  // namespace

FcuPeer::FcuPeer() {
    termios raw{};
    ::cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    // Both ends stay open here, since on Linux reading a master whose terminal side nobody holds
    // open fails. O_NONBLOCK lets poll stop when nothing is waiting.
    device_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

FcuPeer::~FcuPeer() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void FcuPeer::hangUp() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    // The -1 marks the peer closed, so poll and sendBytes return at once and the destructor closes
    // nothing twice.
    master_ = slave_ = -1;
}

void FcuPeer::poll() {
    if (master_ < 0) return;
    char bytes[512];
    for (;;) {
        const ssize_t n = ::read(master_, bytes, sizeof bytes);
        if (n <= 0) break;
        if (bytes_.size() < 65536) bytes_.append(bytes, static_cast<std::size_t>(n));
        // pending_ outlives the call, so a token split over two reads is joined.
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == '\0') {
                take(pending_);
                pending_.clear();
            } else if (pending_.size() < kTokenLimit) {
                pending_ += bytes[i];
            } else {
                pending_.clear();
            }
        }
    }
}

bool FcuPeer::sendBytes(const std::string& bytes) {
    if (master_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        // On false, part of the bytes may already have gone out.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool FcuPeer::send(const std::string& token) { return sendBytes(token + std::string(1, '\0')); }

int FcuPeer::lamp(int number) const {
    auto it = lamps_.find(number);
    return it == lamps_.end() ? -1 : it->second;
}

std::string FcuPeer::window(const std::string& id) const {
    if (auto d = dashed_.find(id); d != dashed_.end() && d->second) return "---";
    auto it = windows_.find(id);
    return it == windows_.end() ? "" : it->second;
}

void FcuPeer::take(const std::string& token) {
    if (tokens_.size() < kTokenLogLimit) tokens_.push_back(token);
    if (token == "Q001") powered_ = true;
    if (token == "K999") powered_ = false;
    if (token.size() == 5 && token[0] == 'L' && token[1] >= '0' && token[1] <= '3') {
        const int number = std::atoi(token.c_str() + 2);
        const int digit = token[1] - '0';
        // Even digits light, odd ones put out: "L3149" stores 0 under 1149.
        lamps_[(digit >= 2 ? 1000 : 0) + number] = (digit % 2 == 0) ? 1 : 0;
    } else if (token.size() == 5 && token[0] == 'X' && (token[1] == '1') && (token[2] == '0' || token[2] == '1')) {
        dashed_[token.substr(3, 2)] = token[2] == '0';
    } else if (token.size() > 3 && token[0] == 'V') {
        // "V02250" files "250" under "02"; a dashed window keeps its text underneath.
        windows_[token.substr(1, 2)] = token.substr(3);
    }
}

}  // namespace host
