/*
 * Turns a COM device name into a local terminal path and drives that terminal with poll, so that
 * no wait outlasts its time-out. open() passes the name through comNumberOf and devicePathFor,
 * where 0 and then an empty path carry a refusal along, and stores the descriptor only once the
 * terminal is configured. read and write share only that descriptor; each has its own time-out.
 */
#include "platform/serial/serial_port.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win/profile_file.h"

namespace platform::serial {

int comNumberOf(const char* deviceName) {
    if (!deviceName) return 0;
    const char* p = deviceName;
    if (std::strncmp(p, "\\\\.\\", 4) == 0) p += 4;
    // The tests run left to right and stop at the first mismatch, so a name shorter than three
    // characters is never read past its terminator.
    if ((p[0] != 'C' && p[0] != 'c') || (p[1] != 'O' && p[1] != 'o') || (p[2] != 'M' && p[2] != 'm')) return 0;
    p += 3;
    int n = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Leading zeros count as digits: "COM007" gives 7, but "COM0012" is refused. The cap also
        // keeps n far from overflow.
        if (++digits > 3) return 0;
        n = n * 10 + (*p - '0');
    }
    if (*p != '\0' || digits == 0 || n < 1 || n > 255) return 0;
    return n;
}

std::string devicePathFor(int comNumber) {
    if (comNumber < 1 || comNumber > 255) return {};
    char key[16];
    std::snprintf(key, sizeof key, "COM%d", comNumber);
    char path[512];
    win::getPrivateProfileString(kPortSettingsSection, key, "", path, sizeof path, kPortSettingsFile);
    return path;
}

SerialPort::~SerialPort() { close(); }

bool SerialPort::open(const char* deviceName, int readTimeoutMs, int writeTimeoutMs) {
    close();
    const std::string path = devicePathFor(comNumberOf(deviceName));
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Exclusive: a second open of the terminal fails while this one holds it.
    termios tio{};
    if (::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK);
    // With both at zero a read returns at once with what has arrived, which leaves the waiting to
    // poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, B38400) != 0 || ::cfsetospeed(&tio, B38400) != 0 ||
        ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // poll takes a negative time-out as no limit at all, so a negative value becomes 0, a mere
    // look.
    readTimeoutMs_ = readTimeoutMs < 0 ? 0 : readTimeoutMs;
    writeTimeoutMs_ = writeTimeoutMs < 0 ? 0 : writeTimeoutMs;
    return true;
}

long SerialPort::read(void* bytes, std::size_t count) {
    if (fd_ < 0) return -1;
    if (count == 0) return 0;
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, readTimeoutMs_);
    if (ready < 0) return errno == EINTR ? 0 : -1;
    if (ready == 0) return 0;
    const bool gone = (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    // Bytes that arrived before a hang-up are still delivered: -1 comes only when nothing is left
    // to read.
    if ((p.revents & POLLIN) == 0) return gone ? -1 : 0;
    const ssize_t n = ::read(fd_, bytes, count);
    if (n < 0) return (!gone && (errno == EAGAIN || errno == EINTR)) ? 0 : -1;
    // Readable with nothing to read: the far side has hung up.
    if (n == 0) return -1;
    return static_cast<long>(n);
}

long SerialPort::write(const void* bytes, std::size_t count) {
    if (fd_ < 0) return -1;
    using clock = std::chrono::steady_clock;
    // One deadline covers the whole call: with 500 ms, a first wait of 200 ms leaves at most 300
    // for the next.
    const auto deadline = clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
    const auto* at = static_cast<const unsigned char*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, at + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // After a partial write the bytes already taken are reported instead of the error.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return done > 0 ? static_cast<long>(done) : -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    }
    return static_cast<long>(done);
}

void SerialPort::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::serial
