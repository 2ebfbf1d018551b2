#pragma once
// The panel windows of a panel description: id, 2D or virtual cockpit, and
// visibility. Opening or closing from inside a callback takes effect after
// that callback returns; the host then sends the window's gauges services 16
// or 17 before the next update pass.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct PanelWindow {
    std::int32_t id = 0;
    bool virtualCockpit = false;
    bool visible = false;
    std::string name;
};

class PanelWindows {
public:
    void add(PanelWindow window);
    PanelWindow* find(std::int32_t id);
    const PanelWindow* find(std::int32_t id) const;
    const std::vector<PanelWindow>& all() const { return windows_; }

    bool isVisible(std::int32_t id) const;
    // Requests; applied by applyRequests(). Unknown ids are ignored.
    void requestOpen(std::int32_t id) { request(id, Change::Open); }
    void requestClose(std::int32_t id) { request(id, Change::Close); }
    void requestToggle(std::int32_t id) { request(id, Change::Toggle); }

    // Applies the requested changes; returns the windows that opened and closed, in order.
    struct Transition {
        std::int32_t id;
        bool opened;
    };
    std::vector<Transition> applyRequests();

    int openCount(std::int32_t id) const;   // how often the window was opened

private:
    enum class Change { Open, Close, Toggle };
    void request(std::int32_t id, Change change);
    std::vector<PanelWindow> windows_;
    std::vector<std::pair<std::int32_t, Change>> requests_;
    std::vector<std::pair<std::int32_t, int>> openCounts_;
};

}  // namespace host
