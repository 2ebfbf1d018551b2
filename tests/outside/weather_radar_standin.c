/* A stand-in for the outside weather-radar library, built three ways for the
 * tests: a current one, one newer than the module speaks, and one whose radar
 * device never opens. */
#include <stdlib.h>

#ifndef STANDIN_VERSION
#define STANDIN_VERSION 0x01010000u
#endif
#ifndef STANDIN_DEVICE_OPENS
#define STANDIN_DEVICE_OPENS 1
#endif

struct device {
    int type, parameter;
};

unsigned WxLibraryVersion(void) { return STANDIN_VERSION; }

int WxConnect(void* instance, int client, int options) {
    (void)instance;
    (void)options;
    return client == 1 ? 0 : -1;
}

void* WxOpenDevice(int type, int parameter) {
    struct device* d = malloc(sizeof *d);
    if (!d) return NULL;
    d->type = type;
    d->parameter = parameter;
    return d;
}

int WxDeviceIsOpen(void* handle) {
    const struct device* d = handle;
    return STANDIN_DEVICE_OPENS && d && d->type == 500 && d->parameter == 6;
}

void WxCloseDevice(void* handle) { free(handle); }
