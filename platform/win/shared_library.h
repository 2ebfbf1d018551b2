#pragma once
// Outside libraries the module may load: only by an absolute path that the
// user configured, never searched for or taken relative to the working folder.
namespace platform::win {

// The library's handle, or null when the path is not absolute or it cannot be loaded.
void* openSharedLibrary(const char* absolutePath);
// A symbol of an open library, or null.
void* findSharedSymbol(void* library, const char* name);
void closeSharedLibrary(void* library);

}  // namespace platform::win
