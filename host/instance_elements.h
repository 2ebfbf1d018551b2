#pragma once
// A gauge instance's own copy of its element tree, as the host keeps one per
// instance: the module's callbacks and flags then act on that instance's
// elements, and each image element can carry the instance's device context.
#include <map>
#include <memory>
#include <vector>

#include "platform/gauge/gauge_header.h"

namespace host {

class InstanceElements {
public:
    InstanceElements() = default;
    explicit InstanceElements(platform::gauge::ElementHeader* const* source);
    InstanceElements(const InstanceElements&) = delete;
    InstanceElements& operator=(const InstanceElements&) = delete;

    // The copied list, null-terminated; null when the source had none.
    platform::gauge::ElementHeader* const* list() const { return root_; }
    const std::vector<std::unique_ptr<platform::gauge::ElementHeader>>& elements() const { return elements_; }
    // The gauge cycle's update: every element's callbacks once, in tree order, whether the
    // gauge is on screen or not, as the simulator updates every loaded gauge. Drawing reads
    // them again for its own picture.
    void update();

private:
    platform::gauge::ElementHeader* const* copyList(platform::gauge::ElementHeader* const* source, int depth);
    std::vector<std::unique_ptr<platform::gauge::ElementHeader>> elements_;
    std::vector<std::unique_ptr<platform::gauge::ElementHeader*[]>> lists_;
    std::map<const platform::gauge::ElementHeader*, platform::gauge::ElementHeader*> copies_;
    platform::gauge::ElementHeader* const* root_ = nullptr;
};

}  // namespace host
