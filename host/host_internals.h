#pragma once
// The host-owned blocks the module reads and writes at fixed offsets: the
// "GLOBAL.DLL" linkage block (pause, sound-on and time-of-day bytes), the
// "SIM1.DLL" linkage block with the function that returns the simulation
// internals, and those internals with the two records they point to.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gauge/host_blocks.h"

namespace host {

class HostInternals {
public:
    // The offsets the module uses are the platform's (platform/gauge/host_blocks.h);
    // the sizes are this host's own, each just past the last field it lays out.
    static constexpr std::size_t kGlobalBlockSize = 0x1160;
    static constexpr std::size_t kSim1BlockSize = 0x20;
    static constexpr std::size_t kInternalsSize = 0x15E8;
    static constexpr std::size_t kFirstRecordSize = 0x485A;
    static constexpr std::size_t kSecondRecordSize = 0x54;
    static constexpr float kDefaultBankLimit = 0.4363323f;   // 25 degrees

    HostInternals();
    HostInternals(const HostInternals&) = delete;
    HostInternals& operator=(const HostInternals&) = delete;

    std::uint8_t* globalBlock() { return global_.data(); }
    std::uint8_t* sim1Block() { return sim1_.data(); }
    std::uint8_t* internals() { return internalsEnabled_ ? internals_.data() : nullptr; }

    // Tests turn the internals off; the module then skips its writes.
    void setInternalsEnabled(bool enabled) { internalsEnabled_ = enabled; }

    std::uint8_t globalByte(std::size_t offset) const { return global_.at(offset); }
    void setGlobalByte(std::size_t offset, std::uint8_t value) { global_.at(offset) = value; }

    float bankLimit() const;

    // Fields of the internals by offset; a field that does not lie wholly inside
    // the block reads as zero and is not written.
    template <typename T>
    T readInternal(std::size_t offset) const {
        T value{};
        if (fits(offset, sizeof value)) std::memcpy(&value, internals_.data() + offset, sizeof value);
        return value;
    }
    template <typename T>
    bool writeInternal(std::size_t offset, T value) {
        if (!fits(offset, sizeof value)) return false;
        std::memcpy(internals_.data() + offset, &value, sizeof value);
        return true;
    }
    bool fits(std::size_t offset, std::size_t size) const {
        return offset <= internals_.size() && size <= internals_.size() - offset;
    }

    // The function the SIM1 block points to; it answers for the current host.
    static void* currentInternals();

private:
    std::vector<std::uint8_t> global_;
    std::vector<std::uint8_t> sim1_;
    std::vector<std::uint8_t> internals_;
    std::vector<std::uint8_t> firstRecord_;
    std::vector<std::uint8_t> secondRecord_;
    bool internalsEnabled_ = true;
};

// The internals that the SIM1 function answers with; set by the running host.
void setCurrentHostInternals(HostInternals* internals);

}  // namespace host
