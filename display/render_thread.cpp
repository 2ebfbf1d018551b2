/*
 * Runs the loop that draws frames on request, and starts and joins its thread; both sides share
 * one RenderBlock and meet through its event and atomic flags.
 */
#include "display/render_thread.h"

#include <system_error>

#include "display/display_base.h"
#include "platform/crt/trace.h"

int renderThreadMain(RenderBlock& block) {
    while (!block.stop.load()) {
        block.event.wait();
        // stop() raises the flag before the event, so this second check leaves without drawing one
        // more frame.
        if (block.stop.load()) break;
        if (DisplayBase* display = block.display.load()) {
            display->renderFrame(block);
        } else {
            block.frameDone.store(true);
            block.event.reset();
        }
    }
    return 0;
}

bool RenderThread::start(DisplayBase* display) {
    if (thread_.joinable()) return true;
    block_.display.store(display);
    // stop() leaves this flag set, so a restart must clear it before the thread exists.
    block_.stop.store(false);
    block_.frameDone.store(false);
    block_.event.reset();
    try {
        thread_ = std::thread([this] { renderThreadMain(block_); });
    } catch (const std::system_error& e) {
        platform::crt::traceMessage("[DISPLAY] render thread not started: %s", e.what());
        return false;
    }
    return true;
}

void RenderThread::stop() {
    if (!thread_.joinable()) return;
    block_.stop.store(true);
    block_.event.set();
    thread_.join();
    block_.display.store(nullptr);
    block_.event.reset();
}
