#pragma once
// The data file load run once per module load by the System gauge's first
// pre-install: deciphers the tuning constants and display layouts, lets every
// registered display read its layout, then the tuning reader. The displays and
// the tuning reader sit above this loader and register with it.
//
// The text is deciphered in memory and handed to the readers from there; no
// plain copy of it is ever written to disk.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/gauge/gauge_header.h"

class DataFileConsumer;

// Builds the data file's path under the host's folder and loads it; the
// loader's result, 0 when the folder name is too long to use.
int loadDataFile(platform::gauge::GaugeHeader* gauge);

class DataFileLoader {
public:
    static constexpr std::size_t kMaxFileSize = 40960;
    static constexpr std::size_t kMaxConsumers = 33;
    static constexpr std::size_t kMaxFolderLength = 499;
    static constexpr const char* kRelativeName = "Lumavesta\\Veltra\\Data\\T610KTR";

    // Loads the file at path (or the last one given, when empty); 1 when the
    // displays and the tuning reader got its text, 0 after a failure and its beep.
    static int load(const std::string& path);
    // The deciphered text, or empty with the status text set.
    static bool decipher(std::string* text);

    // Displays register at construction and unregister at destruction, so
    // that a load or a flight reset reaches only live displays. Beyond the
    // registry's room a display is refused and keeps its built-in layout.
    static bool registerConsumer(DataFileConsumer* consumer);
    static void unregisterConsumer(DataFileConsumer* consumer);
    static void resetConsumers();
    static std::size_t consumerCount();

    // The reader of the tuning constants, run after the displays on every load;
    // the wiring that hands the constants to the main objects installs it.
    using TuningReader = void (*)(std::string_view profileText);
    // Returns true so the reader can be installed from a static initialiser.
    static bool setTuningReader(TuningReader reader);

    static const char* getStatusText();
    // The key to decipher with: the "DataFileKey" setting of the settings
    // file's "Common" section when it holds one, else the build's key, which
    // the shipped data file is enciphered with. The cipher only keeps the
    // text from being read at a glance; the key is no secret.
    static constexpr const char* kKeySetting = "DataFileKey";
    static std::string key();
};
