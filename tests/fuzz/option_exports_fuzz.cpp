// The option exports as any configuration program may call them: each five
// bytes of the input are one export and the 32-bit value it is given; every
// option is read back and the cockpit runs a frame.
#include <cstring>
#include <iterator>

#include "frame/wiring/option_exports.h"
#include "tests/fuzz/fuzz_module.h"

namespace {
using Set = std::int32_t (*)(std::int32_t);
using Get = std::int32_t (*)();
const Set kSetters[] = {SetUnit,           SetAutoPause,     SetFMGCSaveMode,    SetUserExperience, SetPanelVolume,
                        SetIRSAlignmentTime, SetPushbackType, SetFsuipcUsage,     SetMCDUKeyModifier, SetMCDUKeyLocker};
const Get kGetters[] = {GetUnit,           GetAutoPause,     GetFMGCSaveMode,    GetUserExperience, GetPanelVolume,
                        GetIRSAlignmentTime, GetPushbackType, GetFsuipcUsage,     GetMCDUKeyModifier, GetMCDUKeyLocker,
                        GetVersionNumberExt};
}  // namespace

VELTRA_FUZZ_TARGET(option_exports) {
    if (size > 5 * 64) return 0;
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"option_exports"}, [&](veltra_fuzz::ModuleSession& session) {
        for (std::size_t at = 0; at + 5 <= size; at += 5) {
            std::int32_t value;
            std::memcpy(&value, data + at + 1, sizeof value);
            kSetters[data[at] % std::size(kSetters)](value);
            if (data[at] & 0x80) session.host().runFrame();
        }
        for (Get get : kGetters) (void)get();
        session.host().runFrame();
    });
    return 0;
}
