#pragma once
// The texts each gauge drew the last time it drew anything, read from the
// recording graphics back end: the gauge's own picture and the off-screen
// bitmaps the module draws into while the gauge's callbacks run.
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/path_data.h"

namespace platform::gfx {
class Recorder;
}

namespace host {

struct DrawnText {
    std::string text;               // UTF-8, as shown
    platform::gfx::BoundsD box;     // device pixels of the surface it was drawn on
};

class TextRecording {
public:
    TextRecording();
    ~TextRecording();
    TextRecording(const TextRecording&) = delete;
    TextRecording& operator=(const TextRecording&) = delete;

    const std::shared_ptr<platform::gfx::Recorder>& recorder() const { return recorder_; }
    // Bitmaps made while the module is loaded record too.
    void install();
    void uninstall();
    // Forgets what was recorded outside a gauge's drawing.
    void discard();
    // Around one gauge's drawing: what it drew replaces its texts when it drew anything.
    void begin(std::size_t gauge);
    void end(std::size_t gauge, std::vector<DrawnText>* texts);

private:
    std::shared_ptr<platform::gfx::Recorder> recorder_;
    bool installed_ = false;
};

}  // namespace host
