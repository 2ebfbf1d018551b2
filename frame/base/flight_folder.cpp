/*
 * Fetches the saved flights folder from the host and keeps it in a static buffer, which callers
 * get a pointer to. An empty buffer means not yet read, and the module load reset empties it.
 */
#include "frame/base/flight_folder.h"

#include <cstring>

#include "frame/base/module_load.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/panel_services.h"

namespace {
using platform::gauge::host_block::kSavedFlightsString;
char folder[260] = {};
bool traced = false;
const bool registered = registerModuleLoadReset([] {
    folder[0] = '\0';
    traced = false;
});
}  // namespace

const char* getFlightFolderFromLanguageDll() {
    if (folder[0]) return folder;
    // Failed reads are tried again at each call; the flag keeps this message to one per load.
    if (!traced) {
        platform::crt::traceMessage("Reading flight path from language.dll");
        traced = true;
    }
    const char* text = platform::gauge::hostLibraryString("Language.dll", kSavedFlightsString);
    if (!text || !*text) return nullptr;
    platform::crt::formatTo(folder, sizeof folder, "%s", text);
    platform::crt::traceMessage("Successful... %s", folder);
    return folder;
}
