// The data file and the readers of its text: the cipher and checksum over any
// bytes, and any profile text given to the tuning reader and to every display's
// layout reader. A first byte 0 hands the rest over as the file's bytes; any
// other first byte enciphers the rest as a valid file of that text.
#include <string>
#include <vector>

#include "frame/base/data_file_cipher.h"
#include "frame/base/data_file_loader.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(data_file) {
    if (size == 0 || size > DataFileLoader::kMaxFileSize) return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (data[0] != 0) bytes = encipherDataFile(std::string(bytes.begin(), bytes.end()), kDefaultDataFileKey);
    veltra_fuzz::ModuleSession::with([&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("module") + "/T610KTR.bin";
        if (!veltra_fuzz::writeScratch(path, std::string(bytes.begin(), bytes.end()))) return;
        DataFileLoader::load(path);
        session.host().runFrames(2);
    });
    return 0;
}
