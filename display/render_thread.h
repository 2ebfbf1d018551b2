#pragma once
// The optional render thread of a display. The panel thread sets the event
// once per update; the thread draws one frame, raises the frame-done flag and
// resets the event, so a request made while a frame is drawn is absorbed by
// that frame. The thread is stopped by its flag and the event, and joined:
// it always finishes the frame it is in.
#include <atomic>
#include <thread>

#include "display/manual_reset_event.h"

class DisplayBase;

struct RenderBlock {
    std::atomic<bool> stop{false};
    std::atomic<bool> frameDone{false};
    std::atomic<DisplayBase*> display{nullptr};
    ManualResetEvent event;
};

// The body of the render thread.
int renderThreadMain(RenderBlock& block);

class RenderThread {
public:
    RenderThread() = default;
    ~RenderThread() { stop(); }
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // Starts the thread for display unless one runs; false when it could not start.
    bool start(DisplayBase* display);
    bool running() const { return thread_.joinable(); }
    bool isRenderThread() const { return thread_.joinable() && std::this_thread::get_id() == thread_.get_id(); }
    // Asks for one frame.
    void signal() { block_.event.set(); }
    // Takes the frame-done flag: true once after each frame the thread finished.
    bool takeFrameDone() { return block_.frameDone.exchange(false); }
    bool frameDone() const { return block_.frameDone.load(); }
    // Sets the stop flag, wakes the thread and waits for it. Never call it
    // while holding the display's scene lock: the thread may be waiting for it.
    void stop();

private:
    RenderBlock block_;
    std::thread thread_;
};
