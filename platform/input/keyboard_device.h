#pragma once
// The module's buffered keyboard: one device on the host's system keyboard,
// read once per simulation step. Without a host keyboard nothing is created.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/input/keyboard_services.h"

namespace platform::input {

class KeyboardDevice {
public:
    // The device, or null when the host has no keyboard to give.
    static std::unique_ptr<KeyboardDevice> create();
    ~KeyboardDevice();
    KeyboardDevice(const KeyboardDevice&) = delete;
    KeyboardDevice& operator=(const KeyboardDevice&) = delete;

    std::int32_t setCooperativeLevel(void* window, std::uint32_t flags);
    std::int32_t setBufferSize(std::uint32_t events);
    std::int32_t acquire();
    std::int32_t unacquire();
    // Up to `capacity` buffered events into `events`; `count` gets how many.
    std::int32_t read(KeyEvent* events, std::size_t capacity, std::size_t* count);

private:
    KeyboardDevice(const KeyboardServices* services, std::int32_t id) : services_(services), id_(id) {}
    const KeyboardServices* services_;
    std::int32_t id_;
};

// The toggle light of a lock key by virtual-key code; false without a host.
bool isKeyToggled(std::int32_t virtualKey);
// A synthesised press and release of a virtual key.
void sendKeyStroke(std::int32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags);
// The keyboard layout's language; 1033 without a host.
std::int32_t keyboardLayoutLanguage();

}  // namespace platform::input
