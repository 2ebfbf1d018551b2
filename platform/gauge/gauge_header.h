#pragma once
// The gauge-module records the host reads from the module: the linkage record
// with its gauge headers, the import table the host fills, element lists and
// mouse rectangles.
#include <cstdint>

namespace platform::gauge {

struct GaugeHeader;
struct ElementHeader;
struct MouseRect;

using GaugeCallback = void (*)(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra);
using GaugePhaseRoutine = void (*)(GaugeHeader* gauge);
using ModuleRoutine = void (*)();
// Element callbacks return the value that selects a frame or a position.
using ElementCallback = double (*)(ElementHeader* element);
using MouseCallback = bool (*)(const MouseRect* rect, std::uint32_t mouseFlags);

constexpr std::int32_t kGaugeHeaderVersion = 0x320;

// One image, text or container element of a gauge's element tree.
enum class ElementKind : std::int32_t { StaticImage = 1, Icon = 2, Needle = 3, String = 4, Container = 5, Sprite = 6 };

// How the host moves a sprite: an image larger than its element's window,
// centred on the window, moved along its own vertical axis by the element's
// callback value and turned about the window's centre by the turn callback's,
// and shown only where the mask bitmap (laid over the window) is opaque.
struct SpriteMotion {
    double shiftScale = 0.0;           // pixels down the image's axis per unit of the element's value
    double shiftLimit = 0.0;           // the shift's magnitude at most, pixels; 0: no limit
    ElementCallback turn = nullptr;    // the turn's source; none: the image stays upright
    double turnScale = 0.0;            // degrees clockwise per unit of the turn's value
    std::int32_t maskResourceId = 0;   // the window's shape; 0: the element's rectangle
};

struct ElementHeader {
    ElementKind kind = ElementKind::StaticImage;
    std::int32_t resourceId = 0;   // bitmap resource of the first frame
    std::int32_t x = 0, y = 0;     // position in the gauge, pixels
    std::int32_t width = 0, height = 0;
    std::uint32_t imageFlags = 0;  // kImage* flags
    std::int32_t frameCount = 1;
    ElementCallback callback = nullptr;   // frame, value or text source
    ElementHeader* const* children = nullptr;  // null-terminated
    std::uint32_t textColor = 0;   // string elements: a Windows colour value 0x00BBGGRR
    char text[64] = {};            // string elements: the text shown
    void* hostData = nullptr;      // owned by the host: device context and image of this element
    const SpriteMotion* sprite = nullptr;   // sprite elements: how the image moves
};

// One mouse area; a list ends with a rectangle of kind End.
enum class MouseRectKind : std::int32_t { End = 0, Parent = 1, Child = 2 };

struct MouseRect {
    MouseRectKind kind = MouseRectKind::End;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t cursor = 0;
    const char* tooltip = nullptr;
    std::uint32_t eventId = 0;     // host key event sent by the area itself, 0 for none
    std::uint32_t mouseFlags = 0;  // events the callback wants
    MouseCallback callback = nullptr;
};

struct GaugeHeader {
    std::int32_t headerVersion = kGaugeHeaderVersion;
    const char* name = nullptr;
    ElementHeader* const* elementList = nullptr;   // null-terminated
    GaugePhaseRoutine query = nullptr;
    GaugePhaseRoutine install = nullptr;
    GaugePhaseRoutine initialize = nullptr;
    GaugePhaseRoutine update = nullptr;
    GaugePhaseRoutine generate = nullptr;
    GaugePhaseRoutine draw = nullptr;
    GaugePhaseRoutine kill = nullptr;
    void* reserved1 = nullptr;
    std::uint32_t sizeXmm = 0;
    std::uint32_t reserved2[6] = {};
    const MouseRect* mouseRects = nullptr;
    GaugeCallback callback = nullptr;
    std::uintptr_t userData = 0;
    void* hostData = nullptr;      // the host's per-instance state
    std::uint32_t reserved3[4] = {};
};

constexpr std::int32_t kModuleId = 0x13;
constexpr std::int32_t kModuleVersion = 0x0900;
constexpr int kGaugeCount = 43;

struct Linkage {
    std::int32_t moduleId = kModuleId;
    ModuleRoutine moduleInit = nullptr;
    ModuleRoutine moduleDeinit = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t moduleStatus = 0;
    std::int32_t moduleVersion = kModuleVersion;
    GaugeHeader* gauges[kGaugeCount + 1] = {};   // null-terminated
};

constexpr std::int32_t kPanelServicesImportId = 0x0F;

struct ImportEntry {
    std::int32_t id;
    void* pointer;
};

struct ImportTableRecord {
    ImportEntry panels;  // id 0x0F: the host writes its panel-service table here
    ImportEntry end;     // {0, null}
};

}  // namespace platform::gauge
