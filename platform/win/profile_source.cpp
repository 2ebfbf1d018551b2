#include "platform/win/profile_source.h"

#include "platform/win/profile_file.h"

namespace platform::win {

std::size_t ProfileFileSource::getString(const char* section, const char* key, const char* defaultText,
                                         char* buffer, std::size_t size) const {
    return getPrivateProfileString(section, key, defaultText, buffer, size, path_.c_str());
}

int ProfileFileSource::getInt(const char* section, const char* key, int defaultValue) const {
    return getPrivateProfileInt(section, key, defaultValue, path_.c_str());
}

std::size_t ProfileMemorySource::getString(const char* section, const char* key, const char* defaultText,
                                           char* buffer, std::size_t size) const {
    return text_.getString(section, key, defaultText, buffer, size);
}

int ProfileMemorySource::getInt(const char* section, const char* key, int defaultValue) const {
    return text_.getInt(section, key, defaultValue);
}

}  // namespace platform::win
