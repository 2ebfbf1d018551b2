#include "frame/base/pc_keyboard.h"

#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"

namespace {
int modifier = 0;
int locker = 1;
const bool registered = registerModuleLoadReset([] {
    modifier = 0;
    locker = 1;
});
}  // namespace

bool initKeyboard() {
    SettingsStore::McduKeySettings keys = SettingsStore::readMcduKeySettings();
    modifier = keys.modifier;
    locker = keys.locker;
    // There is no keyboard device to capture in this host.
    return false;
}
void pollKeyboard() {}
void releaseKeyboard() {}

int getKeyModifier() { return modifier; }
int getKeyLocker() { return locker; }
void setKeyModifier(int m) { modifier = m; }
void setKeyLocker(int l) { locker = l; }
