/*
 * Clones null-terminated element lists by recursion, so an instance runs callbacks on headers it
 * owns. A map from source to copy makes an element reached twice a single copy. Elements join
 * their vector before their children do, which gives the update its parent-first order.
 */
#include "host/instance_elements.h"

namespace host {

namespace {
// Element trees are a few levels deep; a deeper or longer one is cut, not followed.
constexpr int kMaxDepth = 64;
constexpr int kMaxListLength = 256;
}  // namespace

InstanceElements::InstanceElements(platform::gauge::ElementHeader* const* source) { root_ = copyList(source, 0); }

platform::gauge::ElementHeader* const* InstanceElements::copyList(platform::gauge::ElementHeader* const* source,
                                                                 int depth) {
    if (!source || depth > kMaxDepth) return nullptr;
    int n = 0;
    while (n < kMaxListLength && source[n]) ++n;
    // The extra slot holds the terminator, so an empty source list still yields an array, while a
    // null one yields null.
    auto list = std::make_unique<platform::gauge::ElementHeader*[]>(n + 1);
    for (int i = 0; i < n; ++i) {
        const platform::gauge::ElementHeader* original = source[i];
        auto found = copies_.find(original);
        if (found != copies_.end()) {
            list[i] = found->second;
            continue;
        }
        auto copy = std::make_unique<platform::gauge::ElementHeader>(*original);
        copy->hostData = nullptr;
        platform::gauge::ElementHeader* raw = copy.get();
        // Entered before the children are copied, so a child list leading back to this element
        // finds the copy instead of recursing.
        copies_[original] = raw;
        elements_.push_back(std::move(copy));
        raw->children = copyList(original->children, depth + 1);
        list[i] = raw;
    }
    list[n] = nullptr;
    lists_.push_back(std::move(list));
    return lists_.back().get();
}

void InstanceElements::update() {
    for (const auto& element : elements_) {
        // The callback goes first, so text it fills up to the last byte is terminated below.
        if (element->callback) element->callback(element.get());
        if (element->sprite && element->sprite->turn) element->sprite->turn(element.get());
        if (element->kind == platform::gauge::ElementKind::String) element->text[sizeof element->text - 1] = '\0';
    }
}

}  // namespace host
