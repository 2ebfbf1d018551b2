/*
 * Records the host's sound output, lists its events and checks how often a sound started. The
 * commands read the mixer's event log from firstEvent_ on, an index that a successful "record"
 * moves to the end of the log. The mixer has its own time, so the first command of any kind fixes
 * the offset to the simulation clock, and "record" fixes it anew.
 */
#include "host/scenario_sound.h"

#include <algorithm>
#include <fstream>
#include <ostream>

#include "host/sim_host.h"
#include "platform/crt/c_locale.h"
#include "platform/sound/sound_event.h"

namespace host {

namespace {

using platform::sound::SoundEvent;
using platform::sound::SoundEventKind;

// Null means the event is left out of the list, as for the stop of a sound that was not playing.
const char* kindName(const SoundEvent& e) {
    switch (e.kind) {
        case SoundEventKind::Play: return e.looping ? "loop" : "start";
        case SoundEventKind::Stop: return e.wasPlaying ? "stop" : nullptr;
        case SoundEventKind::Finished: return "end";
        default: return nullptr;
    }
}

bool fail(SoundCommandContext& c, const std::string& why) {
    c.error = why;
    return false;
}

}  // namespace

bool ScenarioSound::run(SoundCommandContext c, std::istringstream& words) {
    platform::sound::SoundMixer& output = c.host.soundOutput();
    if (!started_) {
        started_ = true;
        // With the simulation at 100 s and the output at 40 s the offset is 60, so an event at
        // output time 45 is listed at 105.
        clockOffset_ = c.host.clock().now() - output.now();
    }
    std::string what, argument;
    words >> what >> argument;
    if (what == "record") {
        // Five characters are the shortest name with something before ".wav".
        if (argument.size() < 5 || argument.substr(argument.size() - 4) != ".wav") return fail(c, "sound record <file.wav>");
        const std::string path = c.outputPath(argument);
        if (!output.startRecording(path)) return fail(c, "cannot write " + path);
        // Moved only once the recording runs; after a failed start the list and the counts still
        // begin where they did.
        firstEvent_ = output.events().size();
        clockOffset_ = c.host.clock().now() - output.now();
        c.out << "sound record " << path << "\n";
        return true;
    }
    if (what == "list") {
        if (argument.empty()) return fail(c, "sound list <file.csv>");
        const std::string path = c.outputPath(argument);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file) return fail(c, "cannot write " + path);
        file << "time,event,sound,attenuation\n";
        const auto& events = output.events();
        for (std::size_t i = firstEvent_; i < events.size(); ++i) {
            const char* kind = kindName(events[i]);
            if (!kind) continue;
            file << platform::crt::format("%.3f", events[i].time + clockOffset_) << "," << kind << "," << events[i].buffer
                 << "," << events[i].volume << "\n";
        }
        c.out << "sound list " << path << "\n";
        // A stream that failed on any row stays failed, so one look at the end covers the rows
        // written so far.
        return static_cast<bool>(file) || fail(c, "cannot write " + path);
    }
    if (what == "expect") {
        std::string countWord;
        words >> countWord;
        auto count = platform::crt::parseStrictDecimal(countWord);
        // The comparison with the truncated value refuses fractions: 2.5 becomes 2 and differs.
        if (argument.empty() || !count || *count < 0 || *count != static_cast<int>(*count)) {
            return fail(c, "sound expect <name> <count>");
        }
        int started = 0;
        const auto& events = output.events();
        for (std::size_t i = firstEvent_; i < events.size(); ++i) {
            // Each start counts, looping or not, and also when the sound was already playing.
            started += events[i].kind == SoundEventKind::Play && events[i].buffer == argument;
        }
        const bool ok = started == static_cast<int>(*count);
        c.out << "expect sound " << argument << " started " << *count << " times: " << (ok ? "ok" : "FAILED") << " ("
              << started << ")\n";
        // The command itself ran, so it succeeds; the missed expectation is only counted.
        if (!ok) ++c.failedExpectations;
        return true;
    }
    return fail(c, "sound record, list or expect");
}

}  // namespace host
