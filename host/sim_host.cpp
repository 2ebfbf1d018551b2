/*
 * Plays the simulator for one cockpit module: it loads the module, hands it a table of plain
 * functions and runs its gauges frame by frame. Those functions carry no context and reach the
 * object through the current-host pointer, which the constructor sets. A frame moves the
 * simulation first, then updates and draws the gauges, then runs the timers. When a gauge callback
 * returns, queued key events are delivered and window requests applied; the open and close
 * services that follow from them wait in a pending list until sendWindowTransitions() sends them.
 */
#include "host/sim_host.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/crt/ascii_case.h"
#include "platform/crt/trace.h"
#include "platform/gauge/host_blocks.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"
#include "platform/win/folders.h"

namespace host {

namespace {

using platform::gauge::HostTokenVar;

// Null before the first host and after the current one is gone; the functions below then answer
// with 0, null or a default path.
SimHost* currentHost = nullptr;

// Bounds the walk over the module's gauge list, which a null entry ends.
constexpr std::size_t kMaxGaugeHeaders = 64;
constexpr int kMaxWindowRounds = 16;
constexpr std::uint32_t kEventPauseOn = 65794;
constexpr std::uint32_t kEventPauseSet = 66055;
// The aircraft variable that setSuspended() keeps at 1 while the host is suspended and at 0
// otherwise.
constexpr std::int32_t kSuspendedVariable = 572;
// The first byte of the host's compiled calculator code; no expression starts with it.
constexpr char kCompiledCodeMark[] = "\x1b";

// Handles the host gives out for the modules the cockpit looks up by name.
char offsetModuleTag, globalModuleTag, sim1ModuleTag, configModuleTag, soundModuleTag, keyboardModuleTag, windowModuleTag;

// A null name matches nothing, not even another null.
bool sameNameNoCase(const char* a, const char* b) { return a && b && platform::crt::equalsNoCase(a, b); }

// The panel-service table: plain functions answering for the current host.
void svcLookup(HostTokenVar* record) {
    if (currentHost && record) currentHost->fillModuleVariable(*record);
}
void svcInit(HostTokenVar* record, const char* name) {
    if (currentHost && record) currentHost->initModuleVariable(*record, name);
}
// The middle argument is ignored: number and index alone pick the value.
double svcAircraftVariable(std::int32_t number, std::int32_t, std::int32_t index) {
    return currentHost ? currentHost->aircraft().get(number, index) : 0.0;
}
std::int32_t svcUnits(const char* name) { return AircraftVariables::unitsCode(name); }
std::int32_t svcCalculator(const char* expression, double* number, const char** text) {
    return currentHost && currentHost->executeCalculator(expression, number, text) ? 1 : 0;
}
void svcRegisterBlock(void* block, std::int32_t type, const char* name) {
    if (currentHost) currentHost->named().registerBlock(block, type, name);
}
void svcUnregister(const char* name) {
    if (currentHost) currentHost->named().unregister(name);
}
std::int32_t svcCheck(const char* name) { return currentHost ? currentHost->named().check(name) : 0; }
std::int32_t svcRegisterVariable(const char* name) {
    return currentHost ? currentHost->named().registerVariable(name) : 0;
}
double svcGetNamed(std::int32_t id) { return currentHost ? currentHost->named().get(id) : 0.0; }
void svcSetNamed(std::int32_t id, double value) {
    if (currentHost) currentHost->named().set(id, value);
}
void svcRegisterHook(platform::gauge::KeyEventHandler handler, void* data) {
    if (currentHost) currentHost->keyEvents().registerHook(handler, data);
}
void svcUnregisterHook(platform::gauge::KeyEventHandler handler) {
    if (currentHost) currentHost->keyEvents().unregisterHook(handler);
}
// Only queued, so the module's own hooks are not entered in the middle of its call; for a gauge
// callback afterCallback() delivers the event.
void svcSendKeyEvent(std::uint32_t id, std::int32_t value) {
    if (currentHost) currentHost->keyEvents().queue(id, value, EventOrigin::Module);
}
std::int32_t svcWindowVisible(std::int32_t id) { return currentHost && currentHost->windows().isVisible(id) ? 1 : 0; }
// This and the two requests below only note the wish. The window changes when afterCallback()
// applies it, not while the module is still in its call.
void svcOpenWindow(std::int32_t id) {
    if (currentHost) currentHost->windows().requestOpen(id);
}
void svcCloseWindow(std::int32_t id) {
    if (currentHost) currentHost->windows().requestClose(id);
}
void svcToggleWindow(std::int32_t id) {
    if (currentHost) currentHost->windows().requestToggle(id);
}
void* svcQueryInterface(const char* name) { return currentHost ? currentHost->findInterface(name) : nullptr; }
void* svcFindModule(const char* name) { return currentHost ? currentHost->findModule(name) : nullptr; }
void* svcFindSymbol(void* module, const char* symbol) {
    return currentHost ? currentHost->findSymbol(module, symbol) : nullptr;
}
std::int32_t svcPrecompile(const char* expression, const char** code, std::uint32_t* size) {
    return currentHost && currentHost->precompileCalculator(expression, code, size) ? 1 : 0;
}
const char* svcExecutablePath() { return currentHost ? currentHost->executablePath() : ""; }
const char* svcHostFolder() { return currentHost ? currentHost->hostFolder() : "."; }
const char* svcUserFolder() { return currentHost ? currentHost->userFolder() : "."; }
// One string of one library is known. The pointer leads into the host's options, so it is good
// only while the host lives and that option is unchanged.
const char* svcLibraryString(const char* library, std::uint32_t id) {
    if (!currentHost || !sameNameNoCase(library, "Language.dll") || id != platform::gauge::host_block::kSavedFlightsString) {
        return nullptr;
    }
    const std::string& folder = currentHost->options().savedFlightsFolder;
    return folder.empty() ? nullptr : folder.c_str();
}

// The folder as an absolute path without a trailing slash ("/" stays "/").
std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
    if (ec) return folder;
    // Dots are resolved in the text alone, without a look at the disk: "/sim/x/../" becomes
    // "/sim/" and then loses its slash.
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

SimHost* SimHost::current() { return currentHost; }

SimHost::SimHost(HostOptions options) : options_(std::move(options)) {
    if (currentHost) platform::crt::traceMessage("[HOST] a second host replaces the current one");
    // The tables, the event sink and this pointer all hold addresses inside the object, so a host
    // has to stay where it was constructed.
    currentHost = this;
    setCurrentHostInternals(&internals_);
    setCurrentConfigModule(&configModule_);
    // The host's current directory is absolute, as the real host's is: the module
    // builds paths both from it and relative to it, and the two must agree.
    options_.hostFolder = absoluteFolder(options_.hostFolder);
    if (!options_.userFolder.empty()) options_.userFolder = absoluteFolder(options_.userFolder);
    // Needs the host folder in its absolute form: "/sim" gives "/sim/user" when no user folder is
    // set.
    userFolder_ = options_.userFolder.empty() ? options_.hostFolder + "/user" : options_.userFolder;
    executablePath_ = options_.hostFolder + "/" + options_.executableName;

    // The module gets the address of this table in load(), so it has to be complete before then.
    // An entry added to the service interface needs its function here.
    services_.lookupModuleVariable = svcLookup;
    services_.initModuleVariable = svcInit;
    services_.getAircraftVariable = svcAircraftVariable;
    services_.getUnitsCode = svcUnits;
    services_.executeCalculatorCode = svcCalculator;
    services_.registerNamedBlock = svcRegisterBlock;
    services_.unregisterNamedVariable = svcUnregister;
    services_.checkNamedVariable = svcCheck;
    services_.registerNamedVariable = svcRegisterVariable;
    services_.getNamedVariableValue = svcGetNamed;
    services_.setNamedVariableValue = svcSetNamed;
    services_.registerKeyEventHandler = svcRegisterHook;
    services_.unregisterKeyEventHandler = svcUnregisterHook;
    services_.sendKeyEvent = svcSendKeyEvent;
    services_.isPanelWindowVisible = svcWindowVisible;
    services_.openPanelWindow = svcOpenWindow;
    services_.closePanelWindow = svcCloseWindow;
    services_.togglePanelWindow = svcToggleWindow;
    services_.queryInterface = svcQueryInterface;
    services_.findHostModule = svcFindModule;
    services_.findHostSymbol = svcFindSymbol;
    services_.hostExecutablePath = svcExecutablePath;
    services_.hostFolder = svcHostFolder;
    services_.userFolder = svcUserFolder;
    services_.hostLibraryString = svcLibraryString;
    services_.precompileCalculatorCode = svcPrecompile;

    // The sound output then moves only when runFrame() advances it, so its times follow simulated
    // time and stand still with the clock.
    soundOutput_.setManualClock(true);
    offsetMemory_.install(options_.offsetMemoryPresent);
    keyboard_.setLayoutLanguage(options_.keyboardLanguage);
    keyEvents_.setSimulationSink([this](std::uint32_t id, std::int32_t value) { applyHostEvent(id, value); });
    // An expression without a stored result fails in executeCalculator(); these two are answered
    // from the start.
    setCalculatorResult("(P:ACTIVE VIEW MODE, number)", 1);
    setCalculatorResult("(P:ACTIVE VIEW DIR, number)", 0);
    aircraft_.set(kSuspendedVariable, 0, 0.0);
}

SimHost::~SimHost() {
    // Comes first, while the current-host pointer is still set, because the module calls services
    // as it shuts down.
    unload();
    // A host created later may have taken over the pointer, which is then left to it.
    if (currentHost == this) currentHost = nullptr;
    setCurrentHostInternals(nullptr);
    setCurrentConfigModule(nullptr);
}

// Every check that can refuse runs before the module's code is called and before module_ and
// instances_ change. A refusal returns false with the reason in error_ and leaves no module
// loaded.
bool SimHost::load(ModuleBinding module, const PanelDescription& panel) {
    using namespace platform::gauge;
    if (loaded()) {
        error_ = "a module is already loaded";
        return false;
    }
    if (!module.ok()) {
        error_ = module.error().empty() ? "no module" : module.error();
        return false;
    }
    createFlightFilesFolder();
    Linkage* linkage = module.linkage();
    // Checked before the gauge list is read, since the layout behind the linkage is only known for
    // this version.
    if (linkage->moduleId != kModuleId || linkage->moduleVersion != kModuleVersion) {
        error_ = "not a gauge module of this host's version";
        return false;
    }
    std::vector<const GaugeHeader*> headers;
    for (std::size_t i = 0; i < kMaxGaugeHeaders && linkage->gauges[i]; ++i) {
        if (linkage->gauges[i]->headerVersion != kGaugeHeaderVersion) {
            error_ = "gauge header of another version";
            return false;
        }
        headers.push_back(linkage->gauges[i]);
    }

    std::vector<std::unique_ptr<GaugeInstance>> instances;
    for (const GaugePlacement& placement : panel.gauges) {
        const GaugeHeader* found = nullptr;
        for (const GaugeHeader* h : headers) {
            // The search does not stop at a match, so of several headers with one name the last is
            // used.
            if (h->name && placement.gaugeName == h->name) found = h;
        }
        if (!found) {
            error_ = "the module has no gauge \"" + placement.gaugeName + "\"";
            return false;
        }
        auto instance = std::make_unique<GaugeInstance>();
        // Each placement works on its own copy, so one gauge can stand on several windows with
        // separate elements and host data. source still points at the module's header.
        instance->header = *found;
        instance->source = found;
        instance->name = placement.gaugeName;
        instance->windowId = placement.windowId;
        // The position in instances_, which service(), mouse() and the other calls by index
        // expect.
        instance->index = instances.size();
        instances.push_back(std::move(instance));
    }
    // Has to exist before the pictures, because attachPicture() hands its recorder to each
    // surface.
    if (recordTexts_) {
        textRecording_ = std::make_unique<TextRecording>();
        textRecording_->install();
    }
    for (auto& instance : instances) {
        // The instance lives on the heap behind a unique_ptr, so this address stays good when the
        // vector is moved into instances_ below.
        instance->header.hostData = instance.get();
        instance->elements = std::make_unique<InstanceElements>(instance->source->elementList);
        instance->header.elementList = instance->elements->list();
        attachPicture(*instance);
    }

    // Must come before moduleInit, the first module code called here, which may already use the
    // services. A module that does not ask for the panel services by id gets no pointer.
    if (module.imports()->panels.id == kPanelServicesImportId) module.imports()->panels.pointer = &services_;
    module_ = std::move(module);
    instances_ = std::move(instances);
    for (const PanelWindow& w : panel.windows) windows_.add(w);
    // The pause and time-of-day bytes are set before moduleInit, so the module does not start on
    // stale values.
    refreshHostBytes();
    if (linkage->moduleInit) linkage->moduleInit();

    // Each stage runs through all gauges before the next begins: when the first is installed,
    // every gauge has been connected and told of the coming install.
    for (auto& gauge : instances_) {
        gauge->connected = true;
        callGauge(*gauge, kServiceConnectToWindow);
    }
    for (auto& gauge : instances_) callGauge(*gauge, kServicePreInstall);
    for (auto& gauge : instances_) {
        if (gauge->header.install) gauge->header.install(&gauge->header);
        afterCallback();
    }
    for (auto& gauge : instances_) {
        if (gauge->header.initialize) gauge->header.initialize(&gauge->header);
        afterCallback();
    }
    // Windows that are visible from the start caused no transition, so their gauges are told here;
    // those of the virtual cockpit are not.
    for (const PanelWindow& w : windows_.all()) {
        if (w.visible && !w.virtualCockpit) serviceWindow(w.id, kServicePanelOpen);
    }
    // Windows that gauges opened or closed during installation are announced only now, when all of
    // them are initialized.
    sendWindowTransitions();
    return true;
}

void SimHost::runFrame() {
    using namespace platform::gauge;
    // Without a module the aircraft still flies: scenarios test the host alone.
    if (!suspended_ && clock_.advance()) {
        // The simulation moves before the gauges run, so they show this frame's state and not the
        // last one's. A paused or suspended host skips these steps but still serves its gauges.
        for (auto& step : simulationSteps_) step(clock_.step());
        soundOutput_.advance(clock_.step());
    }
    if (!loaded()) return;
    // The hour and the pause state may have changed since the last frame.
    refreshHostBytes();
    for (auto& gauge : instances_) {
        if (!gauge->connected) continue;
        callGauge(*gauge, kServicePreUpdate);
        if (gauge->elements) gauge->elements->update();
        afterCallback();
    }
    sendWindowTransitions();
    // With an interval of 3, frames 0, 3 and 6 are drawn. The interval must not be 0.
    const bool draw = framesRun_ % drawInterval_ == 0;
    if (draw) drawWindows();
    // Timers run by the step even when the clock is paused or the host suspended, but not without
    // a module.
    timers_.advance(clock_.step());
    ++framesRun_;
    // drawWindows() noted the count before it was raised. Setting it again makes drawnAt_ equal
    // framesRun_ whenever the pictures belong to the latest frame.
    if (draw) drawnAt_ = framesRun_;
}

void SimHost::drawWindows() {
    if (!loaded()) return;
    if (textRecording_) textRecording_->discard();   // only what the gauges draw below is kept
    for (const PanelWindow& w : windows_.all()) {
        // Draws either the panel windows or those of the virtual cockpit, as the current view
        // says.
        if (w.visible && w.virtualCockpit == virtualCockpitView_) drawWindow(w);
    }
    sendWindowTransitions();
    drawnAt_ = framesRun_;
}

void SimHost::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

// Shuts the module down in stages: visible windows close, gauges get the pre-kill service, then
// they are disconnected, and only then is the module's own deinit called. Without a module it does
// nothing, so the destructor can call it at any time.
void SimHost::unload() {
    using namespace platform::gauge;
    if (!loaded()) return;
    for (const PanelWindow& w : windows_.all()) {
        if (w.visible) serviceWindow(w.id, kServicePanelClose);
    }
    for (auto& gauge : instances_) {
        if (gauge->connected) callGauge(*gauge, kServicePreKill);
    }
    // Disconnects in the reverse of the order in which load() connected.
    for (auto it = instances_.rbegin(); it != instances_.rend(); ++it) {
        if ((*it)->connected) {
            (*it)->connected = false;
            callGauge(**it, kServiceDisconnect);
        }
    }
    if (Linkage* linkage = module_.linkage(); linkage && linkage->moduleDeinit) linkage->moduleDeinit();
    // The module goes before the instances, so whatever it runs while unloading still finds its
    // headers, elements and pictures.
    module_.unload();
    timers_.clear();
    instances_.clear();
    // Released after the instances, whose surfaces were given its recorder.
    textRecording_.reset();
}

void SimHost::service(std::size_t index, std::int32_t service) {
    if (index >= instances_.size()) return;
    callGauge(*instances_[index], service);
    sendWindowTransitions();
}

void SimHost::disconnect(std::size_t index) {
    if (index >= instances_.size() || !instances_[index]->connected) return;
    // Cleared before the call, so a window service set off by the callback no longer reaches this
    // gauge. The instance itself stays, and with it the indices of the others.
    instances_[index]->connected = false;
    callGauge(*instances_[index], platform::gauge::kServiceDisconnect);
}

void SimHost::connect(std::size_t index) {
    if (index >= instances_.size() || instances_[index]->connected) return;
    instances_[index]->connected = true;
    callGauge(*instances_[index], platform::gauge::kServiceConnectToWindow);
}

long SimHost::findInstance(const std::string& gaugeName) const {
    // "Name@<window id>": the instance on that window; "Name#<n>": the nth instance, from 1.
    std::string name = gaugeName;
    long window = -1, nth = 1;
    const std::size_t mark = gaugeName.find_last_of("@#");
    // A mark at the very start or end is part of the name, as is one followed by anything but
    // digits. "ALT#2" asks for the second "ALT", "ALT@10" for the one on window 10.
    if (mark != std::string::npos && mark > 0 && mark + 1 < gaugeName.size()) {
        const std::string number = gaugeName.substr(mark + 1);
        // Nine digits fit a 32-bit long, so stol cannot overflow.
        if (number.size() <= 9 && number.find_first_not_of("0123456789") == std::string::npos) {
            name = gaugeName.substr(0, mark);
            (gaugeName[mark] == '@' ? window : nth) = std::stol(number);
        }
    }
    if (nth < 1) return -1;
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        const GaugeInstance& g = *instances_[i];
        if (g.name != name || (window >= 0 && g.windowId != window)) continue;
        // Counts matches down: for "#2" the first brings nth to 1 and the second to 0, which is
        // returned.
        if (--nth <= 0) return static_cast<long>(i);
    }
    return -1;
}

void SimHost::sendPilotEvent(std::uint32_t id, std::int32_t value) {
    keyEvents_.queue(id, value, EventOrigin::Pilot);
    // Unlike an event from the module, a pilot's event is delivered before the call returns.
    keyEvents_.deliver(clock_.now());
}

void SimHost::openWindow(std::int32_t id) {
    windows_.requestOpen(id);
    // No callback has run here; the call applies the request just made, and the line after it
    // tells the gauges on the window.
    afterCallback();
    sendWindowTransitions();
}

void SimHost::closeWindow(std::int32_t id) {
    windows_.requestClose(id);
    afterCallback();
    sendWindowTransitions();
}

void SimHost::setCalculatorResult(const std::string& expression, double number, const std::string& text) {
    // Replaces an earlier result, after which a text pointer from executeCalculator() for this
    // expression must not be used.
    calculator_[expression] = {number, text};
}

void SimHost::registerInterface(const std::string& name, void* object) {
    // Registering null withdraws the interface.
    if (object) interfaces_[name] = object;
    else interfaces_.erase(name);
}

void* SimHost::findInterface(const char* name) const {
    if (!name) return nullptr;
    // Reads at most 256 characters, so a longer name is looked up by its first 256.
    auto it = interfaces_.find(std::string(name, strnlen(name, 256)));
    return it == interfaces_.end() ? nullptr : it->second;
}

void SimHost::setSuspended(bool suspended) {
    // Stops the clock, the simulation steps and the sound in runFrame() without touching the
    // clock's own pause flag.
    suspended_ = suspended;
    aircraft_.set(kSuspendedVariable, 0, suspended ? 1.0 : 0.0);
}

void SimHost::fillModuleVariable(HostTokenVar& record) {
    // Time and pause come straight from the clock, so a value stored for these two tokens has no
    // effect.
    if (record.id == platform::gauge::token::kSimulationTime) {
        record.setDouble(clock_.now());
        return;
    }
    if (record.id == platform::gauge::token::kSimulationPaused) {
        record.setDouble(clock_.paused() ? 1.0 : 0.0);
        return;
    }
    tokens_.fill(record);
}

void SimHost::initModuleVariable(HostTokenVar& record, const char* name) {
    // A record without a name is one the host fills by its number.
    if (!name) return;
    // Hands out the address of the registered block itself, so both sides share its memory. When
    // there is no such block the pointer stays as it was.
    if (const NamedVariables::Block* block = named_.findBlock(name)) record.pointer = block->address;
}

bool SimHost::precompileCalculator(const char* expression, const char** code, std::uint32_t* size) {
    // Counts every request, the refused ones too.
    ++precompileRequests_;
    // Only an expression with a stored result compiles, so code handed out here names something
    // that could be answered.
    if (precompileRefused_ || !expression || !code || !size || !calculator_.count(expression)) return false;
    std::size_t index = 0;
    while (index < compiledExpressions_.size() && compiledExpressions_[index] != expression) ++index;
    // An expression compiled before keeps its index, and entries are not removed here, so code
    // handed out earlier still leads to the same expression.
    if (index == compiledExpressions_.size()) compiledExpressions_.emplace_back(expression);
    // The mark followed by the index in decimal: the third different expression gets the mark and
    // "2". There is one buffer, so *code is good only until the next successful request.
    lastCompiledCode_ = kCompiledCodeMark + std::to_string(index);
    *code = lastCompiledCode_.c_str();
    *size = static_cast<std::uint32_t>(lastCompiledCode_.size());
    return true;
}

bool SimHost::executeCalculator(const char* expression, double* number, const char** text) {
    // Compiled code names its expression by index.
    if (expression && expression[0] == kCompiledCodeMark[0]) {
        char* end = nullptr;
        const unsigned long index = std::strtoul(expression + 1, &end, 10);
        // Asks for at least one digit, nothing after the digits and an index in the list;
        // otherwise the expression counts as unknown.
        const bool known = end != expression + 1 && *end == '\0' && index < compiledExpressions_.size();
        expression = known ? compiledExpressions_[index].c_str() : nullptr;
    }
    auto it = expression ? calculator_.find(expression) : calculator_.end();
    // An unknown expression still sets the outputs, to 0 and an empty text, besides returning
    // false.
    if (number) *number = it == calculator_.end() ? 0.0 : it->second.number;
    if (text) *text = it == calculator_.end() ? "" : it->second.text.c_str();
    return it != calculator_.end();
}

// The handles are addresses of the tags above and serve only to be compared in findSymbol(). The
// configuration module and the offset module are found only when the host has them.
void* SimHost::findModule(const char* name) {
    if (sameNameNoCase(name, "GLOBAL.DLL")) return &globalModuleTag;
    if (sameNameNoCase(name, "SIM1.DLL")) return &sim1ModuleTag;
    if (sameNameNoCase(name, "Lumadesk.dll") && options_.configModulePresent) return &configModuleTag;
    if (sameNameNoCase(name, "SoundOutput")) return &soundModuleTag;
    if (sameNameNoCase(name, platform::input::kKeyboardModuleName)) return &keyboardModuleTag;
    if (sameNameNoCase(name, platform::win::kWindowModuleName)) return &windowModuleTag;
    if (sameNameNoCase(name, platform::fsuipc::kFsuipcModuleName) && offsetMemory_.installed()) return &offsetModuleTag;
    return nullptr;
}

void* SimHost::findSymbol(void* module, const char* symbol) {
    if (!module || !symbol) return nullptr;
    // The two simulator modules offer their data block under this one name; other symbols of
    // theirs give null.
    bool linkage = std::strcmp(symbol, "Linkage") == 0;
    if (module == &globalModuleTag) return linkage ? internals_.globalBlock() : nullptr;
    if (module == &sim1ModuleTag) return linkage ? internals_.sim1Block() : nullptr;
    if (module == &configModuleTag) return ConfigModuleStandIn::symbol(symbol);
    if (module == &soundModuleTag) return std::strcmp(symbol, "Mixer") == 0 ? &soundOutput_ : nullptr;
    if (module == &keyboardModuleTag && std::strcmp(symbol, platform::input::kKeyboardServicesSymbol) == 0) {
        return const_cast<platform::input::KeyboardServices*>(HostKeyboard::services());
    }
    if (module == &windowModuleTag && std::strcmp(symbol, platform::win::kWindowServicesSymbol) == 0) {
        return const_cast<platform::win::WindowServices*>(PopupWindows::services());
    }
    if (module == &offsetModuleTag && std::strcmp(symbol, platform::fsuipc::kOffsetServicesSymbol) == 0) {
        return const_cast<platform::fsuipc::OffsetServices*>(offsetMemory_.services());
    }
    return nullptr;
}

// The image element (the first element when it holds the image itself, else
// its first child) gets a surface as its device context before any service.
void SimHost::attachPicture(GaugeInstance& gauge) {
    using namespace platform::gauge;
    ElementHeader* const* list = gauge.header.elementList;
    if (!list || !list[0]) return;
    ElementHeader* image = list[0];
    if (!(image->imageFlags & kImageHoldsItself)) image = image->children ? image->children[0] : nullptr;
    if (!image || image->width <= 0 || image->height <= 0) return;
    // Images without the 24-bit flag are drawn in 16 bits, so the surface has to match the image's
    // own flag.
    auto format = image->imageFlags & kImage24Bit ? platform::gfx::PixelFormat::rgb24 : platform::gfx::PixelFormat::rgb565;
    if (textRecording_) {
        gauge.picture = std::make_unique<platform::gfx::Surface>(image->width, image->height, format, gauge.name,
                                                                 platform::gfx::CanvasMode::both, textRecording_->recorder());
    } else {
        gauge.picture = std::make_unique<platform::gfx::Surface>(image->width, image->height, format, gauge.name);
    }
    if (!gauge.picture->valid()) {
        // The gauge then goes on without a picture, and its image keeps the host data it had.
        gauge.picture.reset();
        return;
    }
    // The gauge owns the surface, so the context is good until the instance is destroyed.
    image->hostData = gauge.picture->deviceContext();
}

namespace {

// What lies under a point of a gauge's mouse areas: the innermost parent
// around it and the first child there that takes the events (any child when
// flags is 0). A parent opens a group of areas and an end closes it; the end
// that closes the outermost parent ends the list.
struct AreaHit {
    const platform::gauge::MouseRect* parent = nullptr;
    const platform::gauge::MouseRect* child = nullptr;
};

AreaHit areaAt(const platform::gauge::MouseRect* rect, int x, int y, std::uint32_t flags) {
    using namespace platform::gauge;
    AreaHit hit;
    if (!rect) return hit;
    // Both limits guard against a list whose closing end is missing or whose groups nest too deep;
    // the search then returns what it has found.
    constexpr int kMaxRects = 1024;
    constexpr int kMaxDepth = 32;
    // Slot 0 stands for the space outside all groups, so an area before the first parent is judged
    // by its own rectangle alone.
    bool insideAll[kMaxDepth + 1] = {true};
    const MouseRect* parents[kMaxDepth + 1] = {nullptr};
    int depth = 0;
    // The right and lower edges do not belong to an area: x 10 with width 5 covers 10 to 14, so
    // neighbours do not overlap.
    auto inside = [&](const MouseRect& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
    for (int i = 0; i < kMaxRects; ++i) {
        const MouseRect& r = rect[i];
        if (r.kind == MouseRectKind::Parent) {
            if (depth == kMaxDepth) return hit;
            // A group counts only when the point is also in every group around it, so a child
            // reaching outside its parent is not hit there.
            insideAll[depth + 1] = insideAll[depth] && inside(r);
            // A group that misses the point passes on the parent outside it, so each level knows
            // the innermost one around the point.
            parents[depth + 1] = insideAll[depth + 1] ? &r : parents[depth];
            ++depth;
            // Kept for a point that is in a group but on no child; hover() then shows the parent.
            if (insideAll[depth]) hit.parent = &r;
        } else if (r.kind == MouseRectKind::End) {
            if (depth <= 1) break;
            --depth;
        } else if (insideAll[depth] && inside(r) && (flags == 0 || (r.mouseFlags & flags))) {
            // An earlier group may also have contained the point, so the parent is set again to
            // the one around this child.
            hit.parent = parents[depth];
            hit.child = &r;
            return hit;
        }
    }
    return hit;
}

}  // namespace

// Returns true when an area took the event, even one with neither callback nor event id. Flags of
// 0 are refused because areaAt() would take them to mean any area.
bool SimHost::mouse(std::size_t index, int x, int y, std::uint32_t flags) {
    if (index >= instances_.size() || !instances_[index]->connected || flags == 0) return false;
    const platform::gauge::MouseRect* r = areaAt(instances_[index]->header.mouseRects, x, y, flags).child;
    if (!r) return false;
    // A callback takes precedence; the event id is used only without one.
    if (r->callback) {
        r->callback(r, flags);
        afterCallback();
    } else if (r->eventId) {
        keyEvents_.queue(r->eventId, 0, EventOrigin::MouseArea);
        keyEvents_.deliver(clock_.now());
    }
    sendWindowTransitions();
    return true;
}

SimHost::Hover SimHost::hover(std::size_t index, int x, int y) const {
    constexpr std::size_t kMaxTooltip = 256;
    Hover result;
    if (index >= instances_.size()) return result;
    AreaHit hit = areaAt(instances_[index]->header.mouseRects, x, y, 0);
    // The cursor comes from the child if there is one, but a child without a tooltip borrows its
    // parent's text below.
    const platform::gauge::MouseRect* shown = hit.child ? hit.child : hit.parent;
    if (!shown) return result;
    result.found = true;
    result.cursor = shown->cursor;
    const char* tooltip = hit.child && hit.child->tooltip ? hit.child->tooltip : hit.parent ? hit.parent->tooltip : nullptr;
    if (tooltip) result.tooltip.assign(tooltip, strnlen(tooltip, kMaxTooltip));
    return result;
}

// The way every gauge service goes out: the observer sees it first, even for a gauge without a
// callback, and events and window requests are handled after it.
void SimHost::callGauge(GaugeInstance& gauge, std::int32_t service) {
    if (serviceObserver_) serviceObserver_(gauge.index, service);
    if (gauge.header.callback) gauge.header.callback(&gauge.header, service, 0);
    afterCallback();
}

void SimHost::afterCallback() {
    keyEvents_.deliver(clock_.now());
    // Transitions are only collected here, since the caller may be in the middle of a loop over
    // gauges or windows; sendWindowTransitions() sends them later.
    for (const auto& t : windows_.applyRequests()) pendingTransitions_.push_back(t);
}

void SimHost::sendWindowTransitions() {
    using namespace platform::gauge;
    // A gauge told of a window may open or close another, which makes a new round. Two gauges that
    // keep undoing each other would never finish, so after 16 rounds the rest waits for the next
    // call.
    for (int round = 0; round < kMaxWindowRounds && !pendingTransitions_.empty(); ++round) {
        // Takes the list out first, so transitions added by the services below collect in an empty
        // one and do not disturb the loop.
        auto transitions = std::move(pendingTransitions_);
        pendingTransitions_.clear();
        for (const auto& t : transitions) serviceWindow(t.id, t.opened ? kServicePanelOpen : kServicePanelClose);
    }
}

void SimHost::serviceWindow(std::int32_t windowId, std::int32_t service) {
    for (auto& gauge : instances_) {
        if (gauge->connected && gauge->windowId == windowId) callGauge(*gauge, service);
    }
}

void SimHost::drawWindow(const PanelWindow& window) {
    using namespace platform::gauge;
    for (auto& gauge : instances_) {
        if (!gauge->connected || gauge->windowId != window.id) continue;
        // What is drawn between begin and end is credited to this gauge's texts.
        if (textRecording_) textRecording_->begin(gauge->index);
        callGauge(*gauge, kServicePreDraw);
        GaugeHeader& h = gauge->header;
        // The phases run in this order between the pre-draw and post-draw services; a gauge may
        // leave any of them null.
        for (GaugePhaseRoutine phase : {h.update, h.generate, h.draw}) {
            if (phase) phase(&h);
            afterCallback();
        }
        callGauge(*gauge, kServicePostDraw);
        if (textRecording_) textRecording_->end(gauge->index, &gauge->texts);
    }
}

void SimHost::refreshHostBytes() {
    internals_.setGlobalByte(platform::gauge::host_block::kGlobalPauseByte, clock_.paused() ? 1 : 0);
    int hour = tokens_.getInt32(platform::gauge::token::kLocalHour);
    std::uint8_t timeOfDay = 1;
    // Hours 6, 7, 18 and 19 give 2, earlier and later ones 4, the day between them 1: hour 5 gives
    // 4, 12 gives 1 and 21 gives 4.
    if (hour == 6 || hour == 7 || hour == 18 || hour == 19) timeOfDay = 2;
    else if (hour < 6 || hour > 19) timeOfDay = 4;
    // Without a local hour the value read above means nothing, so the daytime value is used.
    if (!tokens_.has(platform::gauge::token::kLocalHour)) timeOfDay = 1;
    internals_.setGlobalByte(platform::gauge::host_block::kGlobalTimeOfDayByte, timeOfDay);
}

void SimHost::applyHostEvent(std::uint32_t id, std::int32_t value) {
    // Pause is handled before the registered effects run, so they find the clock in its new state;
    // pause events reach them as well.
    if (id == kEventPauseOn) clock_.setPaused(true);
    if (id == kEventPauseSet) clock_.setPaused(value != 0);
    for (auto& effect : eventEffects_) effect(id, value);
}

std::string SimHost::documentsFolder() const { return userFolder_ + "/" + platform::win::kDocumentsFolderName; }

std::string SimHost::flightFilesFolder() const {
    const std::string& name = options_.savedFlightsFolder;
    // Only a name that stays directly below the documents folder is used. "My Flights" is kept,
    // while "../x" or an absolute path falls back to the default name.
    const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
    return documentsFolder() + "/" + (plain ? name : std::string("Flight Simulator Files"));
}

// As an installed host has it: the documents folder holds the flight-files folder.
void SimHost::createFlightFilesFolder() {
    std::error_code ec;
    // The error is dropped on purpose of the call's form: load() goes on even when the folder
    // cannot be made.
    std::filesystem::create_directories(flightFilesFolder(), ec);
}

}  // namespace host
