#pragma once
// The keyboard services a host offers the module: a buffered keyboard device
// that reports key presses and releases by scan code, the toggle lights of the
// lock keys, the keyboard layout, and synthesised key strokes. The host gives
// the table as the "KeyboardServices" export of its "DINPUT8.DLL" module; the
// table grows at the end only.
#include <cstdint>

namespace platform::input {

// One buffered event: the key's scan code and whether it went down or up.
struct KeyEvent {
    std::uint32_t scanCode = 0;
    std::uint32_t pressed = 0;   // 1 down, 0 up
};

// Answers of the device calls.
enum : std::int32_t {
    kInputOk = 0,
    kInputFailed = 1,
    kInputNotAcquired = 2,   // read or poll on a device that is not acquired
    kInputLost = 3,          // the device was taken away; acquire it again
};

// Cooperative levels, as flag bits.
enum : std::uint32_t {
    kCooperateNonExclusive = 0x2,
    kCooperateExclusive = 0x1,
    kCooperateForeground = 0x4,
    kCooperateNoWindowsKey = 0x10,
};

struct KeyboardServices {
    std::uint32_t size = sizeof(KeyboardServices);
    // A new device on the system keyboard: its id, 0 when there is none.
    std::int32_t (*createDevice)() = nullptr;
    void (*releaseDevice)(std::int32_t device) = nullptr;
    std::int32_t (*setCooperativeLevel)(std::int32_t device, void* window, std::uint32_t flags) = nullptr;
    std::int32_t (*setBufferSize)(std::int32_t device, std::uint32_t events) = nullptr;
    std::int32_t (*acquire)(std::int32_t device) = nullptr;
    std::int32_t (*unacquire)(std::int32_t device) = nullptr;
    // Takes up to `capacity` events, oldest first; `count` gets how many.
    std::int32_t (*read)(std::int32_t device, KeyEvent* events, std::uint32_t capacity, std::uint32_t* count) = nullptr;
    // The toggle light of a lock key, by virtual-key code: 1 lit.
    std::int32_t (*isKeyToggled)(std::int32_t virtualKey) = nullptr;
    // A synthesised press and release of a virtual key.
    void (*sendKeyStroke)(std::int32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags) = nullptr;
    // The language of the keyboard layout in use (1033 English, 1036 French).
    std::int32_t (*layoutLanguage)() = nullptr;
};

inline constexpr const char* kKeyboardModuleName = "DINPUT8.DLL";
inline constexpr const char* kKeyboardServicesSymbol = "KeyboardServices";

}  // namespace platform::input
