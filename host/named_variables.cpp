/*
 * Keeps two separate tables, searched linearly by name: memory blocks, which hold the caller's
 * address, and double variables, reached by a number. Variables are not removed, so an id stays
 * valid for the life of the object. Id 0 means no variable, and reading or writing through it is
 * harmless.
 */
#include "host/named_variables.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxVariables = 4096;

// Names are cut at 256 characters when stored and when compared, so two that differ only beyond
// that are the same name.
std::string boundedName(const char* name) {
    return name ? std::string(name, strnlen(name, kMaxNameLength)) : std::string();
}
}  // namespace

bool NamedVariables::sameName(const std::string& a, const char* b) { return b && a == boundedName(b); }

void NamedVariables::registerBlock(void* address, std::int32_t typeCode, const char* name) {
    if (!name) return;
    std::string key = boundedName(name);
    // Registering a name again replaces its address and type in place, so a name has one block at
    // most.
    for (Block& block : blocks_) {
        if (block.name == key) {
            block.address = address;
            block.typeCode = typeCode;
            return;
        }
    }
    blocks_.push_back({key, address, typeCode});
}

void NamedVariables::unregister(const char* name) {
    std::erase_if(blocks_, [&](const Block& block) { return sameName(block.name, name); });
}

// The pointer leads into the vector, so registering or unregistering a block can invalidate it.
const NamedVariables::Block* NamedVariables::findBlock(const char* name) const {
    for (const Block& block : blocks_) {
        if (sameName(block.name, name)) return &block;
    }
    return nullptr;
}

std::int32_t NamedVariables::check(const char* name) const {
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        if (sameName(variables_[i].name, name)) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

// Returns the existing id for a known name and 0 for a null name or a full table. The third
// variable sits at index 2 and gets id 3.
std::int32_t NamedVariables::registerVariable(const char* name) {
    if (!name) return 0;
    if (std::int32_t id = check(name)) return id;
    if (variables_.size() >= kMaxVariables) return 0;
    variables_.push_back({boundedName(name), 0.0});
    return static_cast<std::int32_t>(variables_.size());
}

double NamedVariables::get(std::int32_t id) const {
    if (id < 1 || static_cast<std::size_t>(id) > variables_.size()) return 0.0;
    return variables_[id - 1].value;
}

void NamedVariables::set(std::int32_t id, double value) {
    if (id < 1 || static_cast<std::size_t>(id) > variables_.size()) return;
    variables_[id - 1].value = value;
}

// An unknown name has id 0 and so reads as 0.0, without being created.
double NamedVariables::getByName(const std::string& name) const { return get(check(name.c_str())); }

void NamedVariables::setByName(const std::string& name, double value) { set(registerVariable(name.c_str()), value); }

}  // namespace host
