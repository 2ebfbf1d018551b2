#pragma once
// What the data file loader asks of a display it configures.
#include <string_view>

class DataFileConsumer {
public:
    virtual ~DataFileConsumer() = default;
    virtual void resetBrightness() = 0;
    // Reads the display's layout from the deciphered profile text.
    virtual void loadDisplayConfig(std::string_view profileText) = 0;
};
