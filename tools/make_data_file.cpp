// Enciphers the cockpit's data file from its profile text:
//   make_data_file <profile text> <data file> [key]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "frame/base/data_file_cipher.h"
#include "frame/base/data_file_loader.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: make_data_file <profile text> <data file> [key]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_data_file: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked before anything is written, so a text that is too long leaves an existing data file
    // as it was. A text of exactly kMaxFileSize - 2 bytes still passes.
    if (text.size() + 2 > DataFileLoader::kMaxFileSize) {
        std::cerr << "make_data_file: the text is longer than the cockpit reads (" << DataFileLoader::kMaxFileSize - 2
                  << " bytes)\n";
        return 1;
    }
    std::string key = argc == 4 ? argv[3] : kDefaultDataFileKey;
    auto bytes = encipherDataFile(text, key);
    if (bytes.empty()) {
        std::cerr << "make_data_file: unusable key\n";
        return 1;
    }
    // The bytes go to a file beside the target and are moved over it only at the end, so a write
    // that fails with an error here leaves the old data file in place.
    std::string temporary = std::string(argv[2]) + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "make_data_file: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "make_data_file: cannot replace " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
