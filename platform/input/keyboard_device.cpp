/*
 * Forwards keyboard calls to a table of functions that the host publishes. create checks the table
 * and obtains a device id; the object keeps both, passes the id to each device call and gives it
 * back on destruction, so the table must outlive the object. The free functions need no device:
 * they look the table up at each call and fall back to a default, or do nothing, when their entry
 * is null.
 */
#include "platform/input/keyboard_device.h"

#include <cstddef>

#include "platform/gauge/host_table.h"

namespace platform::input {

namespace {
const KeyboardServices* table() {
    return gauge::findHostTable<KeyboardServices>(kKeyboardModuleName, kKeyboardServicesSymbol);
}
template <typename F>
F service(F KeyboardServices::*member) {
    return gauge::tableEntry(table(), member);
}
}  // namespace

std::unique_ptr<KeyboardDevice> KeyboardDevice::create() {
    // The size is tested before any entry is read, since a shorter table may end before them.
    const KeyboardServices* services = table();
    // Every device call is needed; a host that lacks one has no usable keyboard.
    if (!services || services->size < sizeof(KeyboardServices) || !services->createDevice || !services->releaseDevice ||
        !services->setCooperativeLevel || !services->setBufferSize || !services->acquire || !services->unacquire ||
        !services->read) {
        return nullptr;
    }
    const std::int32_t id = services->createDevice();
    // Returning here leaves nothing to release, as 0 means no device was made.
    if (id == 0) return nullptr;
    return std::unique_ptr<KeyboardDevice>(new KeyboardDevice(services, id));
}

KeyboardDevice::~KeyboardDevice() { services_->releaseDevice(id_); }

std::int32_t KeyboardDevice::setCooperativeLevel(void* window, std::uint32_t flags) {
    return services_->setCooperativeLevel(id_, window, flags);
}
std::int32_t KeyboardDevice::setBufferSize(std::uint32_t events) { return services_->setBufferSize(id_, events); }
std::int32_t KeyboardDevice::acquire() { return services_->acquire(id_); }
std::int32_t KeyboardDevice::unacquire() { return services_->unacquire(id_); }

std::int32_t KeyboardDevice::read(KeyEvent* events, std::size_t capacity, std::size_t* count) {
    // Starts at 0 so that a service that leaves the count alone, on an error say, reports no
    // events.
    std::uint32_t got = 0;
    const std::int32_t result = services_->read(id_, events, static_cast<std::uint32_t>(capacity), &got);
    *count = got <= capacity ? got : capacity;
    return result;
}

bool isKeyToggled(std::int32_t virtualKey) {
    auto f = service(&KeyboardServices::isKeyToggled);
    return f && f(virtualKey) != 0;
}

void sendKeyStroke(std::int32_t virtualKey, std::uint32_t scanCode, std::uint32_t flags) {
    if (auto f = service(&KeyboardServices::sendKeyStroke)) f(virtualKey, scanCode, flags);
}

std::int32_t keyboardLayoutLanguage() {
    auto f = service(&KeyboardServices::layoutLanguage);
    return f ? f() : 1033;
}

}  // namespace platform::input
