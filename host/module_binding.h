#pragma once
// How the host reaches a gauge module: its shared library opened by path, or
// (for tests that link the module in) its records in this process.
#include <functional>
#include <string>

#include "platform/gauge/gauge_header.h"

namespace host {

class ModuleBinding {
public:
    ModuleBinding() = default;
    ~ModuleBinding();
    ModuleBinding(ModuleBinding&& other) noexcept;
    ModuleBinding& operator=(ModuleBinding&& other) noexcept;
    ModuleBinding(const ModuleBinding&) = delete;
    ModuleBinding& operator=(const ModuleBinding&) = delete;

    // Opens the shared library and finds "Linkage" and "ImportTable"; error() says why it failed.
    static ModuleBinding openLibrary(const std::string& path);
    // A module linked into this process; `unload` ends its load when the host unloads it.
    static ModuleBinding inProcess(platform::gauge::Linkage* linkage, platform::gauge::ImportTableRecord* imports,
                                   std::function<void()> unload);
    // The module's other exports, by name: from the library, or from the
    // lookup an in-process module was given. Null when there is none.
    void* symbol(const char* name) const;
    void setSymbolLookup(std::function<void*(const char*)> lookup) { symbols_ = std::move(lookup); }

    bool ok() const { return linkage_ && imports_; }
    const std::string& error() const { return error_; }
    platform::gauge::Linkage* linkage() const { return linkage_; }
    platform::gauge::ImportTableRecord* imports() const { return imports_; }

    // Closes the library or ends the in-process load; safe to call twice.
    void unload();

private:
    void* library_ = nullptr;
    platform::gauge::Linkage* linkage_ = nullptr;
    platform::gauge::ImportTableRecord* imports_ = nullptr;
    std::function<void()> unload_;
    std::function<void*(const char*)> symbols_;
    std::string error_;
};

}  // namespace host
