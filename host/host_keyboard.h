#pragma once
// The host's system keyboard as the module's buffered keyboard device sees
// it: key presses and releases by scan code, queued for each acquired device
// up to its buffer size (later events are lost while the buffer is full, as
// with a real buffered device), the toggle lights of the three lock keys, and
// the keyboard layout's language. A device that holds the keyboard
// exclusively keeps the keys from the host itself; the host logs the keys it
// saw. While a popup window is shown it is the active window and takes the
// keys instead (see PopupWindows).
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/keyboard_services.h"

namespace host {

// A key by name ("A", "7", "F1", "Shift", "Backspace", "ScrollLock", "KP5",
// "scan:30"...): its scan code and virtual-key code. Letters name the key in
// that place on an English (QWERTY) keyboard.
struct KeyName {
    std::uint32_t scanCode = 0;
    std::int32_t virtualKey = 0;
};
bool findKey(const std::string& name, KeyName* key);

class HostKeyboard {
public:
    static constexpr std::int32_t kVirtualScrollLock = 0x91;
    static constexpr std::int32_t kVirtualCapsLock = 0x14;
    static constexpr std::int32_t kVirtualNumLock = 0x90;

    // The physical keyboard.
    void press(const KeyName& key);
    void release(const KeyName& key);
    void setLayoutLanguage(std::int32_t language) { language_ = language; }
    void setToggled(std::int32_t virtualKey, bool lit) { toggled_[virtualKey] = lit; }
    bool isToggled(std::int32_t virtualKey) const;
    // The next read of every device fails as lost input, until it is acquired again.
    void loseInput();

    // What the host saw: key presses that no exclusive device took.
    const std::vector<std::uint32_t>& hostKeys() const { return hostKeys_; }
    int syntheticStrokes() const { return syntheticStrokes_; }
    bool exclusive() const;
    bool acquired() const;

    // The device services.
    std::int32_t createDevice();
    void releaseDevice(std::int32_t id);
    std::int32_t setCooperativeLevel(std::int32_t id, std::uint32_t flags);
    std::int32_t setBufferSize(std::int32_t id, std::uint32_t events);
    std::int32_t acquire(std::int32_t id);
    std::int32_t unacquire(std::int32_t id);
    std::int32_t read(std::int32_t id, platform::input::KeyEvent* events, std::uint32_t capacity, std::uint32_t* count);
    void sendKeyStroke(std::int32_t virtualKey);
    std::int32_t layoutLanguage() const { return language_; }

    // The table the host hands out; its functions answer for the current host.
    static const platform::input::KeyboardServices* services();

private:
    struct Device {
        std::uint32_t cooperation = 0;
        std::uint32_t bufferSize = 0;
        bool acquired = false;
        bool lost = false;
        std::deque<platform::input::KeyEvent> buffer;
    };
    void queue(std::uint32_t scanCode, bool pressed);
    Device* find(std::int32_t id);

    std::map<std::int32_t, Device> devices_;
    std::int32_t nextId_ = 1;
    std::map<std::int32_t, bool> toggled_;
    std::vector<std::uint32_t> hostKeys_;
    std::int32_t language_ = 1033;
    int syntheticStrokes_ = 0;
};

}  // namespace host
