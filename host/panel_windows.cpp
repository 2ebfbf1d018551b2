/*
 * Holds the panel's windows and queues changes to their visibility, so that a request made during
 * a callback leaves the state alone until applyRequests runs. That call works through the queue in
 * order, reports the real changes as transitions and counts the openings.
 */
#include "host/panel_windows.h"

namespace host {

namespace {
constexpr std::size_t kMaxPendingRequests = 1024;
}

void PanelWindows::add(PanelWindow window) {
    // A repeated id replaces the earlier window in its place, so ids stay unique and the order
    // holds.
    if (PanelWindow* existing = find(window.id)) *existing = std::move(window);
    else windows_.push_back(std::move(window));
}

PanelWindow* PanelWindows::find(std::int32_t id) {
    for (PanelWindow& w : windows_) {
        if (w.id == id) return &w;
    }
    return nullptr;
}

const PanelWindow* PanelWindows::find(std::int32_t id) const {
    for (const PanelWindow& w : windows_) {
        if (w.id == id) return &w;
    }
    return nullptr;
}

bool PanelWindows::isVisible(std::int32_t id) const {
    const PanelWindow* w = find(id);
    return w && w->visible;
}

void PanelWindows::request(std::int32_t id, Change change) {
    // With 1024 requests waiting, further ones are dropped.
    if (!find(id) || requests_.size() >= kMaxPendingRequests) return;
    requests_.emplace_back(id, change);
}

std::vector<PanelWindows::Transition> PanelWindows::applyRequests() {
    std::vector<Transition> transitions;
    auto requests = std::move(requests_);
    requests_.clear();
    for (auto [id, change] : requests) {
        PanelWindow* w = find(id);
        if (!w) continue;
        bool target = change == Change::Open ? true : change == Change::Close ? false : !w->visible;
        // Compared with the state the earlier requests left: two toggles on a hidden window give
        // an opening and a closing, while opening a visible one gives nothing.
        if (target == w->visible) continue;
        w->visible = target;
        transitions.push_back({id, target});
        if (target) {
            bool counted = false;
            for (auto& [countedId, n] : openCounts_) {
                if (countedId == id) { ++n; counted = true; }
            }
            if (!counted) openCounts_.emplace_back(id, 1);
        }
    }
    return transitions;
}

int PanelWindows::openCount(std::int32_t id) const {
    for (const auto& [countedId, n] : openCounts_) {
        if (countedId == id) return n;
    }
    return 0;
}

}  // namespace host
