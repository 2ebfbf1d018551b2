/* A companion program as an outside reader would write it: it loads the
 * cockpit module by path, finds the flight-data calls by name and reads the
 * records at their published byte offsets, knowing nothing of the module's
 * own headers. It prints what it read, one "name value" line each, and exits
 * with 1 at the first answer that is not what the published interface says. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef void* (*RecordCall)(void);
typedef int32_t (*IntCall)(void);
typedef void (*CommandCall)(int32_t);
typedef int32_t (*SaveCall)(const char*);

static int32_t readInt(const void* record, size_t offset) {
    int32_t v;
    memcpy(&v, (const unsigned char*)record + offset, sizeof v);
    return v;
}
static double readDouble(const void* record, size_t offset) {
    double v;
    memcpy(&v, (const unsigned char*)record + offset, sizeof v);
    return v;
}
static void* readPointer(const void* record, size_t offset) {
    void* v;
    memcpy(&v, (const unsigned char*)record + offset, sizeof v);
    return v;
}

static void* find(void* module, const char* name) {
    void* symbol = dlsym(module, name);
    if (!symbol) printf("missing %s\n", name);
    return symbol;
}

#define CHECK(condition, what)                 \
    do {                                       \
        if (!(condition)) {                    \
            printf("failed %s\n", what);       \
            return 1;                          \
        }                                      \
    } while (0)

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <module library>\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        printf("cannot load %s\n", dlerror());
        return 1;
    }
    RecordCall getInternal = (RecordCall)find(module, "GetInternalData");
    RecordCall getHud = (RecordCall)find(module, "GetHUDData");
    RecordCall getExtended = (RecordCall)find(module, "GetExtendedData");
    IntCall parked = (IntCall)find(module, "AircraftParked");
    IntCall resetInternal = (IntCall)find(module, "ResetInternalData");
    CommandCall sendCommand = (CommandCall)find(module, "SendCommand");
    SaveCall flightSave = (SaveCall)find(module, "FlightSaveNotify");
    CHECK(getInternal && getHud && getExtended && parked && resetInternal && sendCommand && flightSave,
          "every call is exported");
    CHECK(dlsym(module, "setExtendedDataTakeoffConfigFlag") == NULL, "the module's own setter stays inside");

    void* internal = getInternal();
    void* hud = getHud();
    void* extended = getExtended();
    CHECK(internal && hud && extended, "the records are made");
    CHECK(getInternal() == internal && getHud() == hud && getExtended() == extended, "one record each");

    printf("internal.transitionAltitude %d\n", readInt(internal, 16));
    printf("internal.warningCount %d\n", readInt(internal, 56));
    printf("hud.decisionHeight %d\n", readInt(hud, 68));
    printf("hud.glideSlope %.1f\n", readDouble(hud, 172));
    printf("hud.runwayLength %.1f\n", readDouble(hud, 224));
    printf("extended.v1 %d\n", readInt(extended, 0));
    printf("extended.takeoffConfigTested %d\n", ((const unsigned char*)extended)[24]);
    printf("extended.fmgc %s\n", readPointer(extended, 32) ? "set" : "null");
    CHECK(readDouble(hud, 172) == -3.0, "the HUD's constant at 172");
    CHECK(readDouble(hud, 224) == -1.0, "no arrival runway before the module starts");

    CHECK(parked() == 0, "not parked without a simulation");
    CHECK(flightSave("..\\..\\Prefs") == 0, "a path for a flight name is refused");
    CHECK(resetInternal() == 0, "ResetInternalData answers 0");
    sendCommand(94);
    sendCommand(-7);
    sendCommand(1 << 30);
    printf("commands sent\n");

    /* The module stays loaded to the end, as a companion program keeps it. */
    printf("done\n");
    return 0;
}
