/*
 * Finds out which host runs the module, binds the shared block by name and starts the data file
 * load. The host kind and the load flag belong to the module load, while the block pointer belongs
 * to a context, so a new context binds again without loading again. A load reset clears the lot.
 */
#include "frame/base/module_context.h"

#include <cctype>
#include <string>

#include "frame/base/data_file_loader.h"
#include "frame/base/module_load.h"
#include "frame/base/spine_trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/shared_block.h"

namespace {
// The reset deletes this object, so it has to come from new, and whoever deletes it earlier must
// also set the pointer to null. Replacing it does not delete the old one.
ModuleContext* globalContext = nullptr;
// A separate flag, because kHostOther is also a valid answer and cannot mean "not asked yet".
bool hostKindKnown = false;
HostKind hostKind = kHostOther;
int dataFileLoaded = 0;

// The end of a load takes a context still alive with it (the System gauge
// deletes it at its last disconnect otherwise).
void resetContextState() {
    delete globalContext;
    globalContext = nullptr;
    hostKindKnown = false;
    hostKind = kHostOther;
    dataFileLoaded = 0;
}
const bool registered = registerModuleLoadReset(resetContextState);

bool endsWithNoCase(const std::string& text, const char* suffix) {
    std::string s(suffix);
    // Without this test the subtraction in the loop would wrap around for a text shorter than the
    // suffix.
    if (text.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(text[text.size() - s.size() + i]);
        if (std::tolower(a) != std::tolower(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

HostKind hostKindFromPath(const std::string& path) {
    // Whole file names only: "myfs9.exe" is another host.
    auto nameMatches = [&](const char* name) {
        if (!endsWithNoCase(path, name)) return false;
        std::size_t start = path.size() - std::string(name).size();
        // A path ending in "\FS9.EXE" matches because a separator stands before the name, and so
        // does the bare name.
        return start == 0 || path[start - 1] == '\\' || path[start - 1] == '/';
    };
    if (nameMatches("fs2002.exe")) return kHostFs2002;
    if (nameMatches("fs9.exe")) return kHostFs9;
    return kHostOther;
}
}  // namespace

HostKind queryHostKind() {
    if (!hostKindKnown) {
        hostKind = hostKindFromPath(platform::gauge::hostExecutablePath());
        hostKindKnown = true;
    }
    return hostKind;
}

ModuleContext::ModuleContext() = default;

HostKind ModuleContext::getHostKind() {
    hostKind_ = queryHostKind();
    return hostKind_;
}

int ModuleContext::bindSharedData(platform::gauge::GaugeHeader* gauge) {
    // A null result leaves the pointer unset, and the next call asks the host again.
    if (!sharedData_) {
        platform::gauge::HostTokenVar record;
        platform::gauge::initModuleVariable(record, platform::gauge::shared_block::kSharedBlockName);
        sharedData_ = static_cast<SharedData*>(record.pointer);
    }
    if (dataFileLoaded) return dataFileLoaded;
    // Set before the loader runs, so a load that fails is not tried again in this module load;
    // later calls return 1.
    dataFileLoaded = 1;
    noteSpineStep("loadDataFile");
    return loadDataFile(gauge);
}

void setModuleContext(ModuleContext* context) { globalContext = context; }
ModuleContext* getModuleContext() { return globalContext; }

SharedData* getSharedData() { return globalContext ? globalContext->getSharedData() : nullptr; }
