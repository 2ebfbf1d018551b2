/* The stand-in host's weather-radar library, installed in the host's folder as
 * "Lumavesta/Veltra/rxpWxSim.dll": the library's 11 entry points, a log of
 * the calls that reach it, results a test can set, and a picture that fills
 * its rectangle with one 16-bit colour while the radar is on. Built twice: whole,
 * and without rxpWxMsg and rxpWxDraw (STANDIN_NO_PICTURE).
 *
 * The test controls, beside the entry points:
 *   void standinSetResult(const char* entry, long value);  "rxpWxVersion", "rxpWxOpen",
 *        "rxpWxOpenDevice", "rxpWxMsg" (any other message's answer), "fill" (the colour)
 *   int  standinLog(char* out, int size);                   the log, one call a line
 *   void standinReset(void);                                empty log, default results (the
 *        fill colour a test chose stays) */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

struct picture {
    uintptr_t firstPixel;
    uint16_t width, height;
    int32_t stride;
};

static char logText[16384];
static size_t logLength;
static unsigned version;
static long openResult, deviceResult, messageResult, fillColour;
static int32_t counter;
static long radarMode;

static void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void note(const char* format, ...) {
    char line[160];
    __builtin_va_list args;
    __builtin_va_start(args, format);
    int n = vsnprintf(line, sizeof line, format, args);
    __builtin_va_end(args);
    if (n < 0) return;
    if ((size_t)n >= sizeof line) n = sizeof line - 1;
    /* A full log keeps its first calls. */
    if (logLength + (size_t)n + 2 > sizeof logText) return;
    memcpy(logText + logLength, line, (size_t)n);
    logLength += (size_t)n;
    logText[logLength++] = '\n';
    logText[logLength] = '\0';
}

EXPORT void standinReset(void) {
    logLength = 0;
    logText[0] = '\0';
    version = 0x01010000u;
    openResult = 3;
    deviceResult = 7;
    messageResult = 0;
    counter = 0;
    radarMode = 0;
}

__attribute__((constructor)) static void start(void) {
    fillColour = 0x07E0; /* green */
    standinReset();
}

EXPORT void standinSetResult(const char* entry, long value) {
    if (!entry) return;
    if (!strcmp(entry, "rxpWxVersion")) version = (unsigned)value;
    else if (!strcmp(entry, "rxpWxOpen")) openResult = value;
    else if (!strcmp(entry, "rxpWxOpenDevice")) deviceResult = value;
    else if (!strcmp(entry, "rxpWxMsg")) messageResult = value;
    else if (!strcmp(entry, "fill")) fillColour = value;
}

EXPORT int standinLog(char* out, int size) {
    if (!out || size <= 0) return 0;
    size_t n = logLength < (size_t)size - 1 ? logLength : (size_t)size - 1;
    memcpy(out, logText, n);
    out[n] = '\0';
    return (int)n;
}

EXPORT int rxpWxOpen(void* instance, intptr_t a, intptr_t b) {
    (void)instance;
    note("rxpWxOpen %ld %ld", (long)a, (long)b);
    return (int)openResult;
}

EXPORT void rxpWxClose(int connection) { note("rxpWxClose %d", connection); }

EXPORT unsigned rxpWxVersion(void) {
    note("rxpWxVersion");
    return version;
}

EXPORT void rxpWxCmd(void) { note("rxpWxCmd"); }

EXPORT int rxpWxOpenDevice(int connection, int kind, int number) {
    note("rxpWxOpenDevice %d %d %d", connection, kind, number);
    return (int)deviceResult;
}

EXPORT void rxpWxCloseDevice(int device) { note("rxpWxCloseDevice %d", device); }

#ifndef STANDIN_NO_PICTURE
/* Codes 8 to 14 carry the address of a double; 2 asks for the change counter;
 * 1 ends a feed, which changes the picture; 15 sets the radar's mode. */
EXPORT int32_t rxpWxMsg(int device, int code, intptr_t v1, intptr_t v2) {
    if (code >= 8 && code <= 14) {
        const double* value = (const double*)v1;
        note("rxpWxMsg %d %d %.6f", device, code, value ? *value : 0.0);
        return 0;
    }
    if (code == 2) return counter; /* asked every frame: not logged */
    note("rxpWxMsg %d %d %ld %ld", device, code, (long)v1, (long)v2);
    if (code == 1) ++counter;
    if (code == 15) radarMode = (long)v1;
    return (int32_t)messageResult;
}
#endif

EXPORT void rxpWxGDICreate(void) { note("rxpWxGDICreate"); }

EXPORT void rxpWxGDIDelete(void* area) {
    int zero = 1;
    for (int i = 0; area && i < 20; ++i) zero &= ((const unsigned char*)area)[i] == 0;
    note("rxpWxGDIDelete %s", !area ? "null" : zero ? "zeroed" : "written");
}

EXPORT void rxpWxGDIDraw(void) { note("rxpWxGDIDraw"); }

#ifndef STANDIN_NO_PICTURE
EXPORT void rxpWxDraw(int device, const struct picture* p) {
    if (!p) return;
    note("rxpWxDraw %d %u %u %d", device, p->width, p->height, p->stride);
    if (radarMode != 2 || !p->firstPixel) return;
    for (unsigned y = 0; y < p->height; ++y) {
        uint16_t* row = (uint16_t*)(p->firstPixel + (uintptr_t)y * (uintptr_t)(intptr_t)p->stride);
        for (unsigned x = 0; x < p->width; ++x) row[x] = (uint16_t)fillColour;
    }
}
#endif
