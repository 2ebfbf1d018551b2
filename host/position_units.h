#pragma once
// The host's position token scales (from the host token table) and the nautical mile.
#include "platform/gauge/host_tokens.h"

namespace host {

using platform::gauge::token::kLatitudeUnit;
using platform::gauge::token::kLongitudeUnit;
inline constexpr double kMetresPerNm = 1852.0;

}  // namespace host
