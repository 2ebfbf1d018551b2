#pragma once
// The host's panel-service table, as the host hands it to the module through
// the import table, and the module-side calls that go through it. Services are
// grouped by role; a host leaves a service null when it lacks it and the call
// then answers with its neutral value.
#include <cstdint>
#include <string>

#include "platform/gauge/gauge_header.h"
#include "platform/gauge/host_token_var.h"

namespace platform::gauge {

using KeyEventHandler = std::int32_t (*)(std::uint32_t event, std::int32_t value, void* userData);

struct PanelServices {
    std::uint32_t size = sizeof(PanelServices);   // grows at the end only

    // Module variables.
    void (*lookupModuleVariable)(HostTokenVar* record) = nullptr;                  // by record->id
    void (*initModuleVariable)(HostTokenVar* record, const char* name) = nullptr;  // by name

    // Aircraft variables and units.
    double (*getAircraftVariable)(std::int32_t number, std::int32_t unitsCode, std::int32_t index) = nullptr;
    std::int32_t (*getUnitsCode)(const char* unitsName) = nullptr;

    // Calculator code: returns 1 when the expression was understood.
    std::int32_t (*executeCalculatorCode)(const char* expression, double* number, const char** text) = nullptr;

    // Named variables.
    void (*registerNamedBlock)(void* block, std::int32_t typeCode, const char* name) = nullptr;
    void (*unregisterNamedVariable)(const char* name) = nullptr;
    std::int32_t (*checkNamedVariable)(const char* name) = nullptr;      // id above 0 when it exists
    std::int32_t (*registerNamedVariable)(const char* name) = nullptr;   // id 1 or more
    double (*getNamedVariableValue)(std::int32_t id) = nullptr;
    void (*setNamedVariableValue)(std::int32_t id, double value) = nullptr;

    // Key events.
    void (*registerKeyEventHandler)(KeyEventHandler handler, void* userData) = nullptr;
    void (*unregisterKeyEventHandler)(KeyEventHandler handler) = nullptr;
    void (*sendKeyEvent)(std::uint32_t event, std::int32_t value) = nullptr;

    // Panel windows.
    std::int32_t (*isPanelWindowVisible)(std::int32_t windowId) = nullptr;
    void (*openPanelWindow)(std::int32_t windowId) = nullptr;
    void (*closePanelWindow)(std::int32_t windowId) = nullptr;
    void (*togglePanelWindow)(std::int32_t windowId) = nullptr;

    // Registered interfaces ("ITrafficInfo").
    void* (*queryInterface)(const char* name) = nullptr;

    // The host process around the panel: its modules and their exports, its
    // executable name and folders.
    void* (*findHostModule)(const char* moduleName) = nullptr;
    void* (*findHostSymbol)(void* module, const char* symbol) = nullptr;
    const char* (*hostExecutablePath)() = nullptr;
    const char* (*hostFolder)() = nullptr;       // the host's current directory
    const char* (*userFolder)() = nullptr;       // the user's profile folder
    // A string resource of one of the host's own libraries ("Language.dll"), or null.
    const char* (*hostLibraryString)(const char* library, std::uint32_t id) = nullptr;

    // Calculator code compiled once: on success (1) *code points at the host's
    // compiled bytes, *size long, valid until the next call; the module keeps a
    // copy and runs it through executeCalculatorCode.
    std::int32_t (*precompileCalculatorCode)(const char* expression, const char** code, std::uint32_t* size) = nullptr;
};

// The table the host filled into the import table, or null before the host did.
const PanelServices* panelServices();

// Module-side calls; each is a no-op or neutral answer without a host.
void lookupModuleVariable(HostTokenVar& record);
void initModuleVariable(HostTokenVar& record, const char* name);
double getAircraftVariable(std::int32_t number, std::int32_t unitsCode, std::int32_t index);
std::int32_t getUnitsCode(const char* unitsName);
bool executeCalculatorCode(const char* expression, double* number, const char** text);
// The compiled form of an expression, empty when the host cannot compile it.
std::string precompileCalculatorCode(const char* expression);
void registerNamedBlock(void* block, std::int32_t typeCode, const char* name);
void unregisterNamedVariable(const char* name);
std::int32_t checkNamedVariable(const char* name);
std::int32_t registerNamedVariable(const char* name);
double getNamedVariableValue(std::int32_t id);
void setNamedVariableValue(std::int32_t id, double value);
void registerKeyEventHandler(KeyEventHandler handler, void* userData);
void unregisterKeyEventHandler(KeyEventHandler handler);
void sendHostKeyEvent(std::uint32_t event, std::int32_t value);
bool isPanelWindowVisible(std::int32_t windowId);
void openPanelWindow(std::int32_t windowId);
void closePanelWindow(std::int32_t windowId);
void togglePanelWindow(std::int32_t windowId);
void* queryInterface(const char* name);
void* findHostModule(const char* moduleName);
void* findHostSymbol(void* module, const char* symbol);
const char* hostExecutablePath();   // "" without a host
const char* hostFolder();           // "." without a host
const char* userFolder();           // hostFolder() without a host
const char* hostLibraryString(const char* library, std::uint32_t id);   // null when absent

}  // namespace platform::gauge

// The module's import table; the host writes the panel-service table into it.
extern "C" platform::gauge::ImportTableRecord ImportTable;
