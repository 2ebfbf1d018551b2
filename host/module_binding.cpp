/*
 * Holds one loaded module, either a library from dlopen or records already in this process, behind
 * the same two pointers. Ownership moves with the object, and unloading clears the pointers, so a
 * binding that was moved from or already unloaded has nothing left to release.
 */
#include "host/module_binding.h"

#include <dlfcn.h>

#include <utility>

namespace host {

ModuleBinding::~ModuleBinding() { unload(); }

// The members' initializers have already made this object empty, so the unload inside the
// assignment finds nothing to release.
ModuleBinding::ModuleBinding(ModuleBinding&& other) noexcept { *this = std::move(other); }

ModuleBinding& ModuleBinding::operator=(ModuleBinding&& other) noexcept {
    if (this != &other) {
        unload();
        // The source is left null so that its destructor does not close the library a second time.
        library_ = std::exchange(other.library_, nullptr);
        linkage_ = std::exchange(other.linkage_, nullptr);
        imports_ = std::exchange(other.imports_, nullptr);
        unload_ = std::exchange(other.unload_, nullptr);
        symbols_ = std::exchange(other.symbols_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

ModuleBinding ModuleBinding::openLibrary(const std::string& path) {
    ModuleBinding binding;
    // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the open
    // instead of a later call.
    binding.library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!binding.library_) {
        const char* why = dlerror();
        binding.error_ = why ? why : "cannot open " + path;
        return binding;
    }
    binding.linkage_ = static_cast<platform::gauge::Linkage*>(dlsym(binding.library_, "Linkage"));
    binding.imports_ = static_cast<platform::gauge::ImportTableRecord*>(dlsym(binding.library_, "ImportTable"));
    if (!binding.ok()) {
        binding.error_ = path + " exports no Linkage or ImportTable";
        // Closes the library but keeps the error text for the caller.
        binding.unload();
    }
    return binding;
}

ModuleBinding ModuleBinding::inProcess(platform::gauge::Linkage* linkage, platform::gauge::ImportTableRecord* imports,
                                       std::function<void()> unload) {
    ModuleBinding binding;
    binding.linkage_ = linkage;
    binding.imports_ = imports;
    binding.unload_ = std::move(unload);
    if (!binding.ok()) binding.error_ = "no Linkage or ImportTable";
    return binding;
}

void* ModuleBinding::symbol(const char* name) const {
    if (!name || !ok()) return nullptr;
    if (library_) return dlsym(library_, name);
    return symbols_ ? symbols_(name) : nullptr;
}

void ModuleBinding::unload() {
    // Must come before dlclose: the import table lies inside the library and is unmapped with it.
    if (imports_) imports_->panels.pointer = nullptr;
    linkage_ = nullptr;
    imports_ = nullptr;
    symbols_ = nullptr;
    if (library_) {
        dlclose(library_);
        library_ = nullptr;
    }
    // Emptied before the call, so a repeated or nested unload does not run it twice.
    if (unload_) std::exchange(unload_, nullptr)();
}

}  // namespace host
