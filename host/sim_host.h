#pragma once
// The stand-in simulator: loads a gauge module, builds a panel from a panel
// description and drives its gauges through the host's service numbers, in
// the order the module relies on:
//   load:   connect (14) every gauge in description order, then pre-install (2)
//           every gauge, then the install and initialise phase routines, then
//           panel open (16) to the gauges of each 2D window visible at start;
//   frame:  advance the clock unless paused, pre-update (6) and the element
//           update (every element's callback) to every connected gauge, on
//           screen or not, then for every gauge of each visible window pre-draw (10),
//           the draw phases and post-draw (11);
//   unload: panel close (17) to the gauges of visible windows, pre-kill (12) to
//           every gauge, disconnect (15) in reverse order, then unload.
// Key events the module sends are delivered after each callback returns, first
// to the module's hook and then to the simulation. One host serves at a time:
// the panel-service table is plain functions that answer for the current host.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/aircraft_variables.h"
#include "host/config_module_standin.h"
#include "host/drawn_texts.h"
#include "host/host_internals.h"
#include "host/host_keyboard.h"
#include "host/instance_elements.h"
#include "host/key_event_bus.h"
#include "host/module_binding.h"
#include "host/named_variables.h"
#include "host/offset_memory.h"
#include "host/panel_description.h"
#include "host/panel_timers.h"
#include "host/panel_windows.h"
#include "host/popup_windows.h"
#include "host/sim_clock.h"
#include "host/token_table.h"
#include "platform/gauge/panel_services.h"
#include "platform/gfx/surface.h"
#include "platform/sound/sound_mixer.h"

namespace host {

struct HostOptions {
    std::string hostFolder = ".";
    std::string userFolder;                  // empty: "<hostFolder>/user"
    std::string executableName = "fs9.exe";  // the file name decides the host kind the module sees
    bool configModulePresent = true;
    // The offset memory for outside programs; absent unless asked for.
    bool offsetMemoryPresent = false;
    // String 0x9000 of the host's "Language.dll": its saved-flights folder; empty when absent.
    std::string savedFlightsFolder;
    // The language of the PC keyboard's layout (1033 English, 1036 French).
    std::int32_t keyboardLanguage = 1033;
};

struct GaugeInstance {
    platform::gauge::GaugeHeader header;     // this instance's copy of the module's header
    std::unique_ptr<InstanceElements> elements;       // and of its element tree
    std::unique_ptr<platform::gfx::Surface> picture;  // the image element's device context, when it has a size
    const platform::gauge::GaugeHeader* source = nullptr;
    std::string name;
    std::int32_t windowId = 0;
    std::size_t index = 0;                   // place in the panel description
    bool connected = false;
    std::vector<DrawnText> texts;            // what it drew last, while the host records texts
};

class SimHost {
public:
    explicit SimHost(HostOptions options = {});
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    static SimHost* current();

    // Loads the module onto a panel and runs the load services; false with error() on failure.
    bool load(ModuleBinding module, const PanelDescription& panel);
    bool loaded() const { return module_.ok(); }
    // An export of the loaded module by name (null when none or nothing is loaded).
    void* moduleSymbol(const char* name) const { return module_.symbol(name); }
    void runFrame();
    void runFrames(int count);
    void unload();
    const std::string& error() const { return error_; }

    // A mouse event at a point of an instance (pixels of the gauge); true when an area took it.
    bool mouse(std::size_t instance, int x, int y, std::uint32_t flags);
    // The area under a point (the innermost parent's tooltip and the child's cursor), for a hover.
    struct Hover {
        bool found = false;
        std::string tooltip;
        std::int32_t cursor = 0;
    };
    Hover hover(std::size_t instance, int x, int y) const;

    // A single service to one instance, as the host would send it.
    void service(std::size_t instance, std::int32_t service);
    void disconnect(std::size_t instance);
    void connect(std::size_t instance);   // a disconnected instance connects again
    // Called before every gauge service the host sends, for tests that look inside.
    void setServiceObserver(std::function<void(std::size_t instance, std::int32_t service)> observer) {
        serviceObserver_ = std::move(observer);
    }
    std::size_t instanceCount() const { return instances_.size(); }
    const GaugeInstance& instance(std::size_t index) const { return *instances_.at(index); }
    GaugeInstance& instance(std::size_t index) { return *instances_.at(index); }
    // The first instance of a gauge by name, or -1. "Name@<window id>" is the
    // instance on that panel window, "Name#<n>" the nth instance (from 1) in the
    // panel description's order: a gauge shown on several windows.
    long findInstance(const std::string& gaugeName) const;

    // Pilot actions, delivered through the same path as the module's events.
    void sendPilotEvent(std::uint32_t id, std::int32_t value);
    void openWindow(std::int32_t id);
    void closeWindow(std::int32_t id);

    TokenTable& tokens() { return tokens_; }
    AircraftVariables& aircraft() { return aircraft_; }
    NamedVariables& named() { return named_; }
    KeyEventBus& keyEvents() { return keyEvents_; }
    PanelWindows& windows() { return windows_; }
    SimClock& clock() { return clock_; }
    HostInternals& internals() { return internals_; }
    // The offset memory for outside programs; absent until installed.
    OffsetMemory& offsetMemory() { return offsetMemory_; }
    ConfigModuleStandIn& configModule() { return configModule_; }
    // The machine's sound output the module's sound device plays into (the module finds it
    // as symbol "Mixer" of host module "SoundOutput"): it runs on simulation time, so a run
    // faster than real time still plays every sound in order.
    platform::sound::SoundMixer& soundOutput() { return soundOutput_; }
    const platform::sound::SoundMixer& soundOutput() const { return soundOutput_; }
    HostKeyboard& keyboard() { return keyboard_; }
    PopupWindows& popups() { return popups_; }
    // The window-less timers the module sets; they tick at the end of every frame.
    PanelTimers& timers() { return timers_; }
    const HostOptions& options() const { return options_; }
    const platform::gauge::PanelServices& services() const { return services_; }

    // An object the registered-interface lookup gives by name (null to remove it).
    void registerInterface(const std::string& name, void* object);
    void* findInterface(const char* name) const;

    // Calculator expressions the host understands, with their results.
    void setCalculatorResult(const std::string& expression, double number, const std::string& text = "");
    // Simulation suspended (aircraft variable 572): the clock stands still.
    void setSuspended(bool suspended);
    void setVirtualCockpitView(bool vc) { virtualCockpitView_ = vc; }

    // Runs once a frame after the clock advanced: the simulation of later layers.
    void addSimulationStep(std::function<void(double dt)> step) { simulationSteps_.push_back(std::move(step)); }
    // Applies key events to the simulation after the module's hook saw them.
    void addEventEffect(std::function<void(std::uint32_t, std::int32_t)> effect) { eventEffects_.push_back(std::move(effect)); }

    int framesRun() const { return framesRun_; }
    // The panel windows are drawn every nth frame only; the gauges still get
    // their update service every frame.
    void setDrawInterval(int frames) { drawInterval_ = frames < 1 ? 1 : frames; }
    int drawInterval() const { return drawInterval_; }
    // Draws the visible windows now, between frames.
    void drawWindows();
    // Draws them unless the last frame did: a snapshot or a check of the drawn
    // texts wants the picture of its own moment when frames skip their drawing.
    void drawIfStale() { if (drawnAt_ != framesRun_) drawWindows(); }
    // Keeps the texts each gauge draws (GaugeInstance::texts); set before load.
    void recordTexts(bool on) { recordTexts_ = on; }
    // Whether the loaded module's texts are being kept.
    bool recordsTexts() const { return textRecording_ != nullptr; }

    // What the host answers to the panel services.
    void fillModuleVariable(platform::gauge::HostTokenVar& record);
    void initModuleVariable(platform::gauge::HostTokenVar& record, const char* name);
    bool executeCalculator(const char* expression, double* number, const char** text);
    // Compiles an expression the host understands into an opaque code that
    // executeCalculator runs; false for any other expression and while
    // compiling is refused.
    bool precompileCalculator(const char* expression, const char** code, std::uint32_t* size);
    void refusePrecompile(bool refuse) { precompileRefused_ = refuse; }
    // How often the module asked to compile, refused asks included.
    int precompileRequests() const { return precompileRequests_; }
    void* findModule(const char* name);
    void* findSymbol(void* module, const char* symbol);
    const char* executablePath() const { return executablePath_.c_str(); }
    const char* hostFolder() const { return options_.hostFolder.c_str(); }
    const char* userFolder() const { return userFolder_.c_str(); }
    // The user's documents folder, and the flight-files folder in it: the
    // Language.dll string when it names a folder, else "Flight Simulator
    // Files". A load creates it, as an installed host has it.
    std::string documentsFolder() const;
    std::string flightFilesFolder() const;

private:
    void createFlightFilesFolder();
    void callGauge(GaugeInstance& gauge, std::int32_t service);
    void attachPicture(GaugeInstance& gauge);
    void afterCallback();
    void sendWindowTransitions();
    void serviceWindow(std::int32_t windowId, std::int32_t service);
    void drawWindow(const PanelWindow& window);
    void refreshHostBytes();
    void applyHostEvent(std::uint32_t id, std::int32_t value);

    HostOptions options_;
    // Before the module's members, so it outlives the module's sound buffers.
    platform::sound::SoundMixer soundOutput_;
    std::string userFolder_;
    std::string executablePath_;
    platform::gauge::PanelServices services_;
    ModuleBinding module_;
    std::vector<std::unique_ptr<GaugeInstance>> instances_;
    TokenTable tokens_;
    AircraftVariables aircraft_;
    NamedVariables named_;
    KeyEventBus keyEvents_;
    PanelWindows windows_;
    SimClock clock_;
    HostInternals internals_;
    OffsetMemory offsetMemory_;
    ConfigModuleStandIn configModule_;
    HostKeyboard keyboard_;
    PopupWindows popups_;
    PanelTimers timers_;
    struct CalculatorResult {
        double number = 0.0;
        std::string text;
    };
    std::map<std::string, CalculatorResult> calculator_;
    std::vector<std::string> compiledExpressions_;
    std::string lastCompiledCode_;
    bool precompileRefused_ = false;
    int precompileRequests_ = 0;
    std::map<std::string, void*> interfaces_;
    std::vector<PanelWindows::Transition> pendingTransitions_;
    std::vector<std::function<void(double)>> simulationSteps_;
    std::vector<std::function<void(std::uint32_t, std::int32_t)>> eventEffects_;
    std::function<void(std::size_t, std::int32_t)> serviceObserver_;
    std::string error_;
    bool suspended_ = false;
    bool virtualCockpitView_ = false;
    int framesRun_ = 0;
    int drawInterval_ = 1;
    int drawnAt_ = -1;   // framesRun_ when the windows were last drawn
    bool recordTexts_ = false;
    std::unique_ptr<TextRecording> textRecording_;
};

}  // namespace host
