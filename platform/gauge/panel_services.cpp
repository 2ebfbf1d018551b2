/*
 * Forwards each module-side call to the matching entry of the host's service table, reached
 * through the first record of ImportTable. The service() helper decides whether an entry can be
 * used, and the wrappers supply a fallback when it returns null. The table is looked up again on
 * every call, so calls made before the host fills it do nothing lasting and later ones reach the
 * host.
 */
#include "platform/gauge/panel_services.h"

// Defined beside its only reader, so that any program using the panel
// services links without pulling in the gauge table.
extern "C" {
// The pointer starts null, which panelServices() passes on as "no host yet"; the zero record
// follows the only real one.
platform::gauge::ImportTableRecord ImportTable = {{platform::gauge::kPanelServicesImportId, nullptr}, {0, nullptr}};
}

namespace platform::gauge {

const PanelServices* panelServices() {
    // The pointer is read as a service table only while the record still carries the panel-service
    // id.
    if (ImportTable.panels.id != kPanelServicesImportId) return nullptr;
    return static_cast<const PanelServices*>(ImportTable.panels.pointer);
}

namespace {
// The service if the host's table is long enough to hold it and has it set.
template <typename F>
F service(F PanelServices::*member) {
    const PanelServices* s = panelServices();
    if (!s) return nullptr;
    // A host built against an older, shorter table lacks the later services.
    static const PanelServices probe{};
    // The member's offset is measured on a default-built table, since a member pointer cannot be
    // given to offsetof. On a 64-bit build the first service sits at offset 8, after the size word
    // and its padding.
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                                 reinterpret_cast<const char*>(&probe));
    // The whole entry must fit, not just its start: the first service on a 64-bit build needs a
    // size of at least 16. This has to come before the read below, which would otherwise run past
    // a shorter table.
    if (offset + sizeof(F) > s->size) return nullptr;
    return s->*member;
}
}  // namespace

void lookupModuleVariable(HostTokenVar& record) {
    // Without the service the record keeps its old value, and the caller gets no sign that the
    // lookup did not happen.
    if (auto f = service(&PanelServices::lookupModuleVariable)) f(&record);
}
void initModuleVariable(HostTokenVar& record, const char* name) {
    if (auto f = service(&PanelServices::initModuleVariable)) f(&record, name);
}
double getAircraftVariable(std::int32_t number, std::int32_t unitsCode, std::int32_t index) {
    auto f = service(&PanelServices::getAircraftVariable);
    // The fallback looks the same as a variable that is really zero.
    return f ? f(number, unitsCode, index) : 0.0;
}
std::int32_t getUnitsCode(const char* unitsName) {
    auto f = service(&PanelServices::getUnitsCode);
    return f ? f(unitsName) : 0;
}
bool executeCalculatorCode(const char* expression, double* number, const char** text) {
    auto f = service(&PanelServices::executeCalculatorCode);
    // The outputs are filled even on failure, so a caller that ignores the result reads 0 and an
    // empty text. Either pointer may be null here; with a service present both go to the host as
    // given.
    if (!f) {
        if (number) *number = 0.0;
        if (text) *text = "";
        return false;
    }
    return f(expression, number, text) != 0;
}
std::string precompileCalculatorCode(const char* expression) {
    auto f = service(&PanelServices::precompileCalculatorCode);
    const char* code = nullptr;
    std::uint32_t size = 0;
    // The order matters: the service and expression are tested before the call, and code and size
    // mean something only after it succeeds.
    if (!f || !expression || f(expression, &code, &size) == 0 || !code || size == 0) return {};
    // Copying by length keeps zero bytes inside the compiled code, and the string outlives the
    // host's buffer.
    return std::string(code, size);
}
void registerNamedBlock(void* block, std::int32_t typeCode, const char* name) {
    if (auto f = service(&PanelServices::registerNamedBlock)) f(block, typeCode, name);
}
void unregisterNamedVariable(const char* name) {
    if (auto f = service(&PanelServices::unregisterNamedVariable)) f(name);
}
std::int32_t checkNamedVariable(const char* name) {
    auto f = service(&PanelServices::checkNamedVariable);
    // Zero matches the host's own answer for a name that does not exist.
    return f ? f(name) : 0;
}
std::int32_t registerNamedVariable(const char* name) {
    auto f = service(&PanelServices::registerNamedVariable);
    // Real ids start at 1, so 0 tells the caller that nothing was registered.
    return f ? f(name) : 0;
}
double getNamedVariableValue(std::int32_t id) {
    auto f = service(&PanelServices::getNamedVariableValue);
    return f ? f(id) : 0.0;
}
void setNamedVariableValue(std::int32_t id, double value) {
    if (auto f = service(&PanelServices::setNamedVariableValue)) f(id, value);
}
void registerKeyEventHandler(KeyEventHandler handler, void* userData) {
    if (auto f = service(&PanelServices::registerKeyEventHandler)) f(handler, userData);
}
void unregisterKeyEventHandler(KeyEventHandler handler) {
    if (auto f = service(&PanelServices::unregisterKeyEventHandler)) f(handler);
}
void sendHostKeyEvent(std::uint32_t event, std::int32_t value) {
    if (auto f = service(&PanelServices::sendKeyEvent)) f(event, value);
}
bool isPanelWindowVisible(std::int32_t windowId) {
    auto f = service(&PanelServices::isPanelWindowVisible);
    // False also covers a missing service, so it does not prove that the window is closed.
    return f && f(windowId) != 0;
}
void openPanelWindow(std::int32_t windowId) {
    if (auto f = service(&PanelServices::openPanelWindow)) f(windowId);
}
void closePanelWindow(std::int32_t windowId) {
    if (auto f = service(&PanelServices::closePanelWindow)) f(windowId);
}
void togglePanelWindow(std::int32_t windowId) {
    if (auto f = service(&PanelServices::togglePanelWindow)) f(windowId);
}
void* queryInterface(const char* name) {
    auto f = service(&PanelServices::queryInterface);
    return f ? f(name) : nullptr;
}
void* findHostModule(const char* moduleName) {
    auto f = service(&PanelServices::findHostModule);
    return f ? f(moduleName) : nullptr;
}
void* findHostSymbol(void* module, const char* symbol) {
    auto f = service(&PanelServices::findHostSymbol);
    // A null module is answered here, so the result of findHostModule can be passed on untested.
    return (f && module) ? f(module, symbol) : nullptr;
}
const char* hostExecutablePath() {
    auto f = service(&PanelServices::hostExecutablePath);
    // A missing service and a null answer from the host both end in the fallback, so callers get a
    // non-null string.
    const char* p = f ? f() : nullptr;
    return p ? p : "";
}
const char* hostFolder() {
    auto f = service(&PanelServices::hostFolder);
    const char* p = f ? f() : nullptr;
    return p ? p : ".";
}
const char* userFolder() {
    auto f = service(&PanelServices::userFolder);
    const char* p = f ? f() : nullptr;
    // Falls back in two steps, to the host's folder and then to ".".
    return p ? p : hostFolder();
}
const char* hostLibraryString(const char* library, std::uint32_t id) {
    auto f = service(&PanelServices::hostLibraryString);
    // Unlike the folder calls, null is passed through and the caller must test for it.
    return f ? f(library, id) : nullptr;
}

}  // namespace platform::gauge
