/*
 * Builds zero-filled byte blocks chained by raw pointers: the SIM1 block holds a function that
 * returns the internals, these point to the first record, and that to the second, which holds the
 * bank limit. The function takes no argument, so it finds its instance through one file-wide
 * pointer.
 */
#include "host/host_internals.h"

namespace host {

using namespace platform::gauge::host_block;

namespace {
// Not owned: it must be changed or set to null before the instance it points to is destroyed.
HostInternals* current = nullptr;
}

void setCurrentHostInternals(HostInternals* internals) { current = internals; }

void* HostInternals::currentInternals() { return current ? current->internals() : nullptr; }

HostInternals::HostInternals()
    : global_(kGlobalBlockSize, 0),
      sim1_(kSim1BlockSize, 0),
      internals_(kInternalsSize, 0),
      firstRecord_(kFirstRecordSize, 0),
      secondRecord_(kSecondRecordSize, 0) {
    global_[kGlobalSoundOnByte] = 1;
    global_[kGlobalTimeOfDayByte] = 1;

    using InternalsFunction = void* (*)();
    InternalsFunction function = &HostInternals::currentInternals;
    std::memcpy(sim1_.data() + kSim1InternalsFunction, &function, sizeof function);

    void* first = firstRecord_.data();
    std::memcpy(internals_.data() + kInternalsFirstRecord, &first, sizeof first);
    void* second = secondRecord_.data();
    std::memcpy(firstRecord_.data() + kFirstRecordSecondPointer, &second, sizeof second);
    float limit = kDefaultBankLimit;
    std::memcpy(secondRecord_.data() + kSecondRecordBankLimit, &limit, sizeof limit);
}

float HostInternals::bankLimit() const {
    float limit;
    std::memcpy(&limit, secondRecord_.data() + kSecondRecordBankLimit, sizeof limit);
    return limit;
}

}  // namespace host
