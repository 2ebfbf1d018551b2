#pragma once
// The client side of the host's offset memory: open with a buffer of the
// caller's, queue reads and writes in it, and process the queue in one go.
// A queued read lands in its destination only when the queue is processed.
// Everything fails (false) while the link is not open or the host offers no
// offset memory.
#include <cstddef>
#include <cstdint>

namespace platform::fsuipc {

// Opens the link with the caller's buffer, which must outlive it; false when
// the host has no offset memory or the buffer is too small to queue anything.
bool open(std::uint8_t* buffer, std::size_t size);
void close();
bool isOpen();
// Queue one request; false when closed or the buffer is full (the queue stays as it was).
bool queueRead(std::uint32_t offset, std::uint32_t count, void* destination);
bool queueWrite(std::uint32_t offset, std::uint32_t count, const void* bytes);
// Runs the queue in order and empties it; false when closed or any request failed.
bool process();

}  // namespace platform::fsuipc
