#include "host/scenario.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/crt/c_locale.h"

namespace host {

namespace {
constexpr std::size_t kMaxScriptLines = 100000;
constexpr int kMaxFramesPerLine = 18 * 3600 * 12;
constexpr const char* kSharedBlockName = "MIRO_SHARED_DATA";
// Words of the module's shared block that hold its main objects, and the
// sound manager: what the host can see of the objects the module created.
constexpr int kFirstObjectWord = 48;
constexpr int kLastObjectWord = 61;
constexpr int kSoundManagerWord = 64;

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool number(const std::string& word, double* value) {
    auto parsed = platform::crt::parseStrictDecimal(word);
    if (!parsed) return false;
    *value = *parsed;
    return true;
}
}  // namespace

ScenarioRunner::ScenarioRunner(SimHost& host, std::function<ModuleBinding()> moduleLoader, std::string baseFolder,
                               std::ostream& out)
    : host_(host), moduleLoader_(std::move(moduleLoader)), baseFolder_(std::move(baseFolder)), out_(out) {}

std::string ScenarioRunner::resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/' || baseFolder_.empty()) return path;
    return baseFolder_ + "/" + path;
}

bool ScenarioRunner::runFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error_ = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return run(text.str());
}

bool ScenarioRunner::run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        if (++number > kMaxScriptLines) {
            error_ = "script too long";
            return false;
        }
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (!runLine(line)) {
            error_ = "line " + std::to_string(number) + " (" + line + "): " + error_;
            return false;
        }
    }
    return true;
}

std::string ScenarioRunner::report() const {
    std::ostringstream text;
    const NamedVariables::Block* block = host_.named().findBlock(kSharedBlockName);
    if (!block) {
        text << "shared block not published";
    } else {
        auto* words = static_cast<const std::intptr_t*>(block->address);
        int objects = 0;
        for (int i = kFirstObjectWord; i <= kLastObjectWord; ++i) objects += words[i] != 0;
        objects += words[kSoundManagerWord] != 0;
        text << "shared block published, " << objects << " main objects";
    }
    text << "; key-event hook " << (host_.keyEvents().hasHook() ? "registered" : "not registered");
    text << "; menu calls " << host_.configModule().calls.size();
    text << "; frames " << host_.framesRun() << ", frames with new time " << framesWithNewTime_;
    text << "; key events " << host_.keyEvents().log().size();
    return text.str();
}

bool ScenarioRunner::runLine(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    auto rest = [&] {
        std::string r;
        std::getline(words, r);
        return trim(r);
    };
    auto fail = [&](const std::string& why) {
        error_ = why;
        return false;
    };

    if (command == "print") {
        out_ << rest() << "\n";
        return true;
    }
    if (command == "panel") {
        panelPath_ = resolve(rest());
        return true;
    }
    if (command == "load") {
        if (panelPath_.empty()) return fail("no panel given");
        std::string why;
        auto panel = PanelDescription::load(panelPath_, &why);
        if (!panel) return fail(why);
        if (!host_.load(moduleLoader_(), *panel)) return fail(host_.error());
        out_ << "loaded: " << host_.instanceCount() << " gauges; " << report() << "\n";
        return true;
    }
    if (command == "unload") {
        host_.unload();
        out_ << "unloaded: " << report() << "\n";
        return true;
    }
    if (command == "report") {
        out_ << "at " << host_.clock().now() << " s: " << report() << "\n";
        return true;
    }
    if (command == "set") {
        std::string what, key, value;
        words >> what >> key;
        double v = 0.0;
        double id = 0.0;
        if (what == "text") {
            if (!number(key, &id)) return fail("bad token id");
            host_.tokens().setText(static_cast<std::int32_t>(id), rest());
            return true;
        }
        if (what == "aircraft") {
            std::string index;
            words >> index >> value;
            double i = 0.0;
            if (!number(key, &id) || !number(index, &i) || !number(value, &v)) return fail("bad aircraft variable");
            host_.aircraft().set(static_cast<std::int32_t>(id), static_cast<std::int32_t>(i), v);
            return true;
        }
        words >> value;
        if (!number(value, &v)) return fail("bad value");
        if (what == "var") {
            host_.named().setByName(key, v);
            return true;
        }
        if (!number(key, &id)) return fail("bad token id");
        if (what == "token") host_.tokens().setDouble(static_cast<std::int32_t>(id), v);
        else if (what == "int") host_.tokens().setInt(static_cast<std::int32_t>(id), static_cast<std::int32_t>(v));
        else return fail("set what?");
        return true;
    }
    if (command == "time") {
        double t = 0.0;
        std::string value;
        words >> value;
        if (!number(value, &t)) return fail("bad time");
        host_.clock().set(t);
        return true;
    }
    if (command == "pause") {
        std::string state;
        words >> state;
        if (state != "on" && state != "off") return fail("pause on or off");
        host_.clock().setPaused(state == "on");
        return true;
    }
    if (command == "frames" || command == "run") {
        std::string value;
        words >> value;
        double amount = 0.0;
        if (!number(value, &amount) || amount < 0) return fail("bad count");
        double frames = command == "frames" ? amount : std::ceil(amount / host_.clock().step());
        if (frames > kMaxFramesPerLine) return fail("too many frames");
        for (int i = 0; i < static_cast<int>(frames); ++i) {
            double before = host_.clock().now();
            host_.runFrame();
            if (host_.clock().now() != before) ++framesWithNewTime_;
        }
        return true;
    }
    if (command == "event") {
        std::string id, value;
        words >> id >> value;
        double e = 0.0, v = 0.0;
        if (!number(id, &e) || (!value.empty() && !number(value, &v))) return fail("bad event");
        host_.sendPilotEvent(static_cast<std::uint32_t>(e), static_cast<std::int32_t>(v));
        return true;
    }
    if (command == "open" || command == "close") {
        std::string id;
        words >> id;
        double w = 0.0;
        if (!number(id, &w)) return fail("bad window id");
        if (command == "open") host_.openWindow(static_cast<std::int32_t>(w));
        else host_.closeWindow(static_cast<std::int32_t>(w));
        return true;
    }
    if (command == "expect") {
        std::string what, key, value, tolerance;
        words >> what >> key >> value >> tolerance;
        double expected = 0.0, tol = 1e-9, id = 0.0;
        if (!number(value, &expected) || (!tolerance.empty() && !number(tolerance, &tol))) return fail("bad expectation");
        double actual = 0.0;
        if (what == "token") {
            if (!number(key, &id)) return fail("bad token id");
            actual = host_.tokens().getDouble(static_cast<std::int32_t>(id));
        } else if (what == "var") {
            actual = host_.named().getByName(key);
        } else {
            return fail("expect what?");
        }
        bool ok = std::fabs(actual - expected) <= tol;
        out_ << "expect " << what << " " << key << " = " << expected << ": " << (ok ? "ok" : "FAILED") << " (" << actual
             << ")\n";
        if (!ok) ++failedExpectations_;
        return true;
    }
    return fail("unknown command");
}

}  // namespace host
