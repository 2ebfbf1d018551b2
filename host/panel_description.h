#pragma once
// A panel description: the windows of the panel and the gauge instances on
// them, in the order the host services them.
//
//   # comment
//   window <id> <2d|vc> <visible|hidden> [name]
//   gauge <window id> <gauge name, to the end of the line>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/panel_windows.h"

namespace host {

struct GaugePlacement {
    std::string gaugeName;
    std::int32_t windowId = 0;
};

struct PanelDescription {
    std::vector<PanelWindow> windows;
    std::vector<GaugePlacement> gauges;

    // Parses the text; on an error, `error` names the line and nothing is returned.
    static std::optional<PanelDescription> parse(const std::string& text, std::string* error);
    static std::optional<PanelDescription> load(const std::string& path, std::string* error);
};

}  // namespace host
