/*
 * Finds the data file, reads and deciphers it in memory, then hands the same text to the
 * registered displays in order of registration and last to the tuning reader. The calls share one
 * static state: the last path, the status text and the display list. A display has to register
 * before a load to get its layout from it. The module load reset clears the path and status but
 * leaves the displays and the tuning reader in place.
 */
#include "frame/base/data_file_loader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/base/data_file_cipher.h"
#include "frame/base/data_file_consumer.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/win/beep.h"
#include "platform/win/files.h"
#include "platform/win/host_path.h"

namespace {

struct LoaderState {
    std::string path;
    char status[600] = "No Error";
    // Pointers to displays owned elsewhere. The first consumerCount entries are in use, without
    // gaps or duplicates, and the rest are null.
    std::array<DataFileConsumer*, DataFileLoader::kMaxConsumers> consumers{};
    std::size_t consumerCount = 0;
};
// Outside the per-load state: it is installed once, when the module is linked.
constinit DataFileLoader::TuningReader tuningReader = nullptr;
LoaderState state;

// Displays are destroyed with their gauges before a load ends; only the path
// and the status belong to one load.
void resetLoad() {
    state.path.clear();
    std::strcpy(state.status, "No Error");
}
// Initialising this constant is what registers the reset.
const bool registered = registerModuleLoadReset(resetLoad);

// The text goes through "%s" so that a percent sign in a path is not taken as a format.
void setStatus(const char* text) { platform::crt::formatTo(state.status, sizeof state.status, "%s", text); }

}  // namespace

int loadDataFile(platform::gauge::GaugeHeader*) {
    const char* folder = platform::gauge::hostFolder();
    // This return comes before load, so it leaves the status text as it was and makes no beep.
    if (!folder || std::strlen(folder) > DataFileLoader::kMaxFolderLength) return 0;
    char path[DataFileLoader::kMaxFolderLength + 64];
    platform::crt::formatTo(path, sizeof path, "%s\\%s.bin", folder, DataFileLoader::kRelativeName);
    return DataFileLoader::load(path);
}

int DataFileLoader::load(const std::string& path) {
    // Remembered before the file is tried, so a later call with an empty path tries again even
    // after a failure.
    if (!path.empty()) state.path = path;
    std::string text;
    bool read = decipher(&text);
    // Logged before the result is looked at, so success and failure both leave a message.
    platform::crt::noticeMessage("[DATA] data file %s: %s", platform::win::hostPath(state.path).c_str(), state.status);
    if (!read) {
        platform::win::beep(440, 300);
        return 0;
    }
    // A consumer may unregister another while it reads (a display that tears
    // down its pane), so walk a copy and skip those gone since.
    auto consumers = state.consumers;
    // The count is taken before the loop too: a display that registers while another reads has to
    // wait for the next load.
    std::size_t count = state.consumerCount;
    for (std::size_t i = 0; i < count; ++i) {
        DataFileConsumer* c = consumers[i];
        bool live = std::find(state.consumers.begin(), state.consumers.begin() + state.consumerCount, c) !=
                    state.consumers.begin() + state.consumerCount;
        // The view points into the local text, which ends with this call; a display that needs
        // parts of it later must copy them.
        if (live) c->loadDisplayConfig(text);
    }
    if (tuningReader) tuningReader(text);
    return 1;
}

bool DataFileLoader::decipher(std::string* text) {
    setStatus("No Error");
    std::FILE* file = platform::win::openFile(state.path.c_str(), "rb");
    if (!file) {
        setStatus("File creation");
        return false;
    }
    std::vector<std::uint8_t> bytes(kMaxFileSize);
    std::size_t n = std::fread(bytes.data(), 1, bytes.size(), file);
    // A short count from fread can mean the end of the file or an error. Only ferror tells them
    // apart, and it must be asked before the file is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        char message[sizeof state.status];
        platform::crt::formatTo(message, sizeof message, "Unable to read %s", state.path.c_str());
        setStatus(message);
        return false;
    }
    bytes.resize(n);
    auto plain = decipherDataFile(bytes, key());
    // The reason is not asked for, so an unusable key gets the same status text as a bad checksum.
    if (!plain) {
        // A file too short for its header and checksum fails its checksum too.
        setStatus("Checksum Error");
        return false;
    }
    *text = std::move(*plain);
    return true;
}

bool DataFileLoader::registerConsumer(DataFileConsumer* consumer) {
    if (!consumer) return false;
    auto end = state.consumers.begin() + state.consumerCount;
    // Looked up before the room is checked, so a display already registered gets true even when
    // the list is full, and takes no second place.
    if (std::find(state.consumers.begin(), end, consumer) != end) return true;
    if (state.consumerCount >= kMaxConsumers) return false;
    state.consumers[state.consumerCount++] = consumer;
    return true;
}

void DataFileLoader::unregisterConsumer(DataFileConsumer* consumer) {
    auto end = state.consumers.begin() + state.consumerCount;
    auto it = std::find(state.consumers.begin(), end, consumer);
    if (it == end) return;
    // Closing the gap keeps the order of the others: removing B from A, B, C leaves A, C and a
    // null.
    std::copy(it + 1, end, it);
    state.consumers[--state.consumerCount] = nullptr;
}

void DataFileLoader::resetConsumers() {
    auto consumers = state.consumers;
    std::size_t count = state.consumerCount;
    for (std::size_t i = 0; i < count; ++i) consumers[i]->resetBrightness();
}

std::size_t DataFileLoader::consumerCount() { return state.consumerCount; }

// The pointer is constant-initialised to null before static initialisers run, so a reader
// installed from one of them is not overwritten.
bool DataFileLoader::setTuningReader(TuningReader reader) {
    tuningReader = reader;
    return true;
}

// Points into the shared status buffer, so the text behind it changes with the next load.
const char* DataFileLoader::getStatusText() { return state.status; }

// Asked for at each deciphering, not kept from an earlier one.
std::string DataFileLoader::key() {
    std::string key;
    if (SettingsStore::readText(SettingsStore::kCommon, kKeySetting, &key) && !key.empty()) return key;
    return kDefaultDataFileKey;
}
