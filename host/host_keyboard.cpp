/*
 * Simulates a buffered keyboard: presses and releases are queued for each acquired device until
 * that device reads them. A table of plain functions forwards each service to the keyboard of the
 * current SimHost. A device has to be created, given a cooperation level and a buffer size, and
 * then acquired before it receives keys. Lock-key lights and the host's own key log are kept
 * beside the devices.
 */
#include "host/host_keyboard.h"

#include <cctype>
#include <cstdlib>

#include "host/sim_host.h"
#include "platform/crt/ascii_case.h"

namespace host {

namespace {

using platform::input::KeyEvent;

// Scan codes tell keys apart where virtual keys do not: Shift is 42 and RShift 54, yet both have
// virtual key 0x10.
struct NamedKey {
    const char* name;
    std::uint32_t scanCode;
    std::int32_t virtualKey;
};
// Letters in their places on an English keyboard, then the other keys the cockpit reads.
constexpr NamedKey kKeys[] = {
    {"A", 30, 'A'}, {"B", 48, 'B'}, {"C", 46, 'C'}, {"D", 32, 'D'}, {"E", 18, 'E'}, {"F", 33, 'F'}, {"G", 34, 'G'},
    {"H", 35, 'H'}, {"I", 23, 'I'}, {"J", 36, 'J'}, {"K", 37, 'K'}, {"L", 38, 'L'}, {"M", 50, 'M'}, {"N", 49, 'N'},
    {"O", 24, 'O'}, {"P", 25, 'P'}, {"Q", 16, 'Q'}, {"R", 19, 'R'}, {"S", 31, 'S'}, {"T", 20, 'T'}, {"U", 22, 'U'},
    {"V", 47, 'V'}, {"W", 17, 'W'}, {"X", 45, 'X'}, {"Y", 21, 'Y'}, {"Z", 44, 'Z'},
    {"1", 2, '1'}, {"2", 3, '2'}, {"3", 4, '3'}, {"4", 5, '4'}, {"5", 6, '5'}, {"6", 7, '6'}, {"7", 8, '7'},
    {"8", 9, '8'}, {"9", 10, '9'}, {"0", 11, '0'},
    {"KP0", 82, 0x60}, {"KP1", 79, 0x61}, {"KP2", 80, 0x62}, {"KP3", 81, 0x63}, {"KP4", 75, 0x64}, {"KP5", 76, 0x65},
    {"KP6", 77, 0x66}, {"KP7", 71, 0x67}, {"KP8", 72, 0x68}, {"KP9", 73, 0x69}, {"KPDecimal", 83, 0x6E},
    {"KPMinus", 74, 0x6D}, {"KPPlus", 78, 0x6B}, {"KPDivide", 181, 0x6F},
    {"F1", 59, 0x70}, {"F2", 60, 0x71}, {"F3", 61, 0x72}, {"F4", 62, 0x73}, {"F5", 63, 0x74}, {"F6", 64, 0x75},
    {"F7", 65, 0x76}, {"F8", 66, 0x77}, {"F9", 67, 0x78}, {"F10", 68, 0x79}, {"F11", 87, 0x7A}, {"F12", 88, 0x7B},
    {"Shift", 42, 0x10}, {"RShift", 54, 0x10}, {"Ctrl", 29, 0x11}, {"RCtrl", 157, 0x11}, {"Win", 219, 0x5B},
    {"RWin", 220, 0x5C}, {"Space", 57, 0x20}, {"Backspace", 14, 0x08}, {"Escape", 1, 0x1B}, {"Enter", 28, 0x0D},
    {"Minus", 12, 0xBD}, {"Period", 52, 0xBE}, {"Slash", 53, 0xBF}, {"Comma", 51, 0xBC}, {"Semicolon", 39, 0xBA},
    {"ScrollLock", 70, HostKeyboard::kVirtualScrollLock}, {"CapsLock", 58, HostKeyboard::kVirtualCapsLock},
    {"NumLock", 69, HostKeyboard::kVirtualNumLock},
};

// Returns 0 for any other key, which press takes as having no light to toggle.
std::int32_t lockKeyOf(std::uint32_t scanCode) {
    switch (scanCode) {
        case 70: return HostKeyboard::kVirtualScrollLock;
        case 58: return HostKeyboard::kVirtualCapsLock;
        case 69: return HostKeyboard::kVirtualNumLock;
        default: return 0;
    }
}

// Looked up on every call, so the table works across changes of host; null while no host is
// current, and the services then fail or do nothing.
HostKeyboard* current() { return SimHost::current() ? &SimHost::current()->keyboard() : nullptr; }

// Device ids start at 1, so 0 can stand for no device.
std::int32_t svcCreate() { return current() ? current()->createDevice() : 0; }
void svcRelease(std::int32_t id) {
    if (current()) current()->releaseDevice(id);
}
std::int32_t svcCooperate(std::int32_t id, void*, std::uint32_t flags) {
    return current() ? current()->setCooperativeLevel(id, flags) : platform::input::kInputFailed;
}
std::int32_t svcBuffer(std::int32_t id, std::uint32_t events) {
    return current() ? current()->setBufferSize(id, events) : platform::input::kInputFailed;
}
std::int32_t svcAcquire(std::int32_t id) { return current() ? current()->acquire(id) : platform::input::kInputFailed; }
std::int32_t svcUnacquire(std::int32_t id) { return current() ? current()->unacquire(id) : platform::input::kInputFailed; }
std::int32_t svcRead(std::int32_t id, KeyEvent* events, std::uint32_t capacity, std::uint32_t* count) {
    // Cleared before any check, so a failed read never leaves an old count with the caller.
    // HostKeyboard::read writes through count unchecked, which is why null is refused here.
    if (count) *count = 0;
    return current() && events && count ? current()->read(id, events, capacity, count) : platform::input::kInputFailed;
}
std::int32_t svcToggled(std::int32_t vk) { return current() && current()->isToggled(vk) ? 1 : 0; }
void svcStroke(std::int32_t vk, std::uint32_t, std::uint32_t) {
    if (current()) current()->sendKeyStroke(vk);
}
std::int32_t svcLanguage() { return current() ? current()->layoutLanguage() : 1033; }

// Filled once and shared, so services() returns the same address every time.
const platform::input::KeyboardServices kServices = [] {
    platform::input::KeyboardServices s;
    s.createDevice = svcCreate;
    s.releaseDevice = svcRelease;
    s.setCooperativeLevel = svcCooperate;
    s.setBufferSize = svcBuffer;
    s.acquire = svcAcquire;
    s.unacquire = svcUnacquire;
    s.read = svcRead;
    s.isKeyToggled = svcToggled;
    s.sendKeyStroke = svcStroke;
    s.layoutLanguage = svcLanguage;
    return s;
}();

}  // namespace

// On failure the key is left untouched. Names match in either case, but the scan: prefix must be
// lower case.
bool findKey(const std::string& name, KeyName* key) {
    if (name.rfind("scan:", 0) == 0) {
        char* end = nullptr;
        const long code = std::strtol(name.c_str() + 5, &end, 10);
        // "scan:30" gives 30. A bare "scan:" fails on its size, "scan:30x" on the leftover text,
        // and codes outside 1 to 255 on the range.
        if (name.size() == 5 || *end != '\0' || code <= 0 || code > 255) return false;
        *key = {static_cast<std::uint32_t>(code), 0};
        return true;
    }
    for (const NamedKey& k : kKeys) {
        if (platform::crt::equalsNoCase(name.c_str(), k.name)) {
            *key = {k.scanCode, k.virtualKey};
            return true;
        }
    }
    return false;
}

const platform::input::KeyboardServices* HostKeyboard::services() { return &kServices; }

void HostKeyboard::press(const KeyName& key) {
    // The lock keys' lights toggle with every press, whoever holds the keyboard.
    if (std::int32_t vk = lockKeyOf(key.scanCode)) toggled_[vk] = !isToggled(vk);
    // Asked before the event is queued and logged for presses only; a device that is exclusive but
    // not acquired does not hide the key from the host.
    if (!exclusive()) hostKeys_.push_back(key.scanCode);
    queue(key.scanCode, true);
}

// A release changes no light and is not logged; it only reaches the devices.
void HostKeyboard::release(const KeyName& key) { queue(key.scanCode, false); }

// Uses find so that asking about a key adds no entry; a key never toggled reads as unlit.
bool HostKeyboard::isToggled(std::int32_t virtualKey) const {
    auto it = toggled_.find(virtualKey);
    return it != toggled_.end() && it->second;
}

// Marks every existing device, acquired or not. Only acquire clears the mark, so unacquiring alone
// does not end the lost state.
void HostKeyboard::loseInput() {
    for (auto& [id, d] : devices_) {
        d.lost = true;
        d.acquired = false;
        d.buffer.clear();
    }
}

// The flag alone is not enough: a device holds the keyboard only while it is acquired.
bool HostKeyboard::exclusive() const {
    for (const auto& [id, d] : devices_) {
        if (d.acquired && (d.cooperation & platform::input::kCooperateExclusive)) return true;
    }
    return false;
}

bool HostKeyboard::acquired() const {
    for (const auto& [id, d] : devices_) {
        if (d.acquired) return true;
    }
    return false;
}

void HostKeyboard::queue(std::uint32_t scanCode, bool pressed) {
    for (auto& [id, d] : devices_) {
        // Each acquired device gets its own copy. A full buffer keeps its older events and drops
        // the new one, and with the initial size of 0 nothing is ever queued.
        if (d.acquired && d.buffer.size() < d.bufferSize) d.buffer.push_back({scanCode, pressed ? 1u : 0u});
    }
}

// The pointer stays valid until that device is released, as a map does not move its entries when
// others come or go.
HostKeyboard::Device* HostKeyboard::find(std::int32_t id) {
    auto it = devices_.find(id);
    return it == devices_.end() ? nullptr : &it->second;
}

// Ids are not reused, so one kept after its release finds nothing instead of another device.
std::int32_t HostKeyboard::createDevice() {
    const std::int32_t id = nextId_++;
    devices_[id] = Device{};
    return id;
}

void HostKeyboard::releaseDevice(std::int32_t id) { devices_.erase(id); }

std::int32_t HostKeyboard::setCooperativeLevel(std::int32_t id, std::uint32_t flags) {
    Device* d = find(id);
    using namespace platform::input;
    // Equal values mean that both flags were given or neither, and either case is refused below.
    const bool exclusive = flags & kCooperateExclusive, shared = flags & kCooperateNonExclusive;
    // One of the two, and never while acquired.
    if (!d || exclusive == shared || d->acquired) return kInputFailed;
    d->cooperation = flags;
    return kInputOk;
}

std::int32_t HostKeyboard::setBufferSize(std::int32_t id, std::uint32_t events) {
    Device* d = find(id);
    // The size cannot change while acquired. Since unacquire and loseInput both empty the queue,
    // it holds nothing when a new size is set.
    if (!d || d->acquired || events > 1024) return platform::input::kInputFailed;
    d->bufferSize = events;
    return platform::input::kInputOk;
}

std::int32_t HostKeyboard::acquire(std::int32_t id) {
    Device* d = find(id);
    // Zero means setCooperativeLevel has not succeeded yet. A missing buffer size is not refused
    // here, but reads then return no events.
    if (!d || d->cooperation == 0) return platform::input::kInputFailed;
    d->acquired = true;
    // This is the only way out of the lost state. Acquiring a device that is already acquired also
    // succeeds and keeps its queued events.
    d->lost = false;
    return platform::input::kInputOk;
}

std::int32_t HostKeyboard::unacquire(std::int32_t id) {
    Device* d = find(id);
    if (!d) return platform::input::kInputFailed;
    d->acquired = false;
    d->buffer.clear();   // an unacquired device keeps nothing
    return platform::input::kInputOk;
}

std::int32_t HostKeyboard::read(std::int32_t id, KeyEvent* events, std::uint32_t capacity, std::uint32_t* count) {
    *count = 0;
    Device* d = find(id);
    if (!d) return platform::input::kInputFailed;
    // Tested before acquired, because loseInput clears that flag too and the caller would
    // otherwise be told only that the device is not acquired.
    if (d->lost) return platform::input::kInputLost;
    if (!d->acquired) return platform::input::kInputNotAcquired;
    // Takes the oldest events first and leaves the rest: with 5 queued and room for 3, this call
    // returns 3 and the next one 2. An empty queue is a success with a count of 0.
    while (*count < capacity && !d->buffer.empty()) {
        events[(*count)++] = d->buffer.front();
        d->buffer.pop_front();
    }
    return platform::input::kInputOk;
}

// Flips a lock light without queueing or logging anything, so a device never reads back a
// synthetic stroke. Strokes of other keys are only counted.
void HostKeyboard::sendKeyStroke(std::int32_t virtualKey) {
    ++syntheticStrokes_;
    if (virtualKey == kVirtualScrollLock || virtualKey == kVirtualCapsLock || virtualKey == kVirtualNumLock) {
        toggled_[virtualKey] = !isToggled(virtualKey);
    }
}

}  // namespace host
