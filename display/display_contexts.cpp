// The display's drawing contexts: choosing the one a draw service is for,
// turning the host's panel-open and panel-close services into context changes,
// and the stack of device contexts whose open is still to be handled.
#include <cmath>

#include "display/display_base.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"

namespace gfx = platform::gfx;
using platform::gauge::GaugeHeader;

namespace {

constexpr std::int32_t kMainPanelWindow = 0;
constexpr std::int32_t kSecondPanelWindow = 175;

// Any failure yields 0, which userLooksAtVirtualCockpit matches against neither of its values, so
// an unanswered query counts as not looking at the virtual cockpit.
int evaluateAsInt(const char* expression) {
    double number = 0.0;
    const char* text = nullptr;
    if (!platform::gauge::executeCalculatorCode(expression, &number, &text)) return 0;
    // A host answer outside int range (or undefined) counts as no view.
    if (!std::isfinite(number) || std::fabs(number) > 2.0e9) return 0;
    // The cast cuts toward zero, so 2.9 becomes 2. The bound above stays under the largest int,
    // which keeps the cast defined.
    return static_cast<int>(number);
}

}  // namespace

DisplayBase::ImageElementRef DisplayBase::findImage(GaugeHeader* gauge) const {
    ImageElementRef ref;
    ref.element = findImageElement(gauge);
    ref.dc = deviceContextOf(ref.element);
    return ref;
}

// With double buffering the buffer takes its size and depth from the current image fields, so a
// caller sets those first. With three contexts present, the new one goes into slot 3, 3 is
// returned and the count becomes 4.
int DisplayBase::addContext(gfx::DeviceContext dc, bool virtualCockpit) {
    if (contextCount_ >= kMaxContexts) {
        platform::crt::traceMessage("[DISPLAY] %s: no room for a drawing context beyond %d", sectionName_.c_str(),
                                    kMaxContexts);
        return -1;
    }
    std::unique_ptr<DrawContext> context;
    if (doubleBuffering_) {
        bool rgb24 = imageElement_ && (imageElement_->imageFlags & platform::gauge::kImage24Bit);
        context = std::make_unique<DrawContext>(dc, imageWidth_, imageHeight_, rgb24, drawingCaches());
    } else {
        context = std::make_unique<DrawContext>(dc, drawingCaches());
    }
    context->virtualCockpit = virtualCockpit;
    contexts_[contextCount_] = std::move(context);
    return contextCount_++;
}

// Clears the top bit of the flags and keeps the other 31: 0x80000003 becomes 0x00000003.
void DisplayBase::markImageChanged() {
    if (imageElement_) imageElement_->imageFlags &= kImageChangedMask;
}

bool DisplayBase::userLooksAtVirtualCockpit() const {
    int mode = evaluateAsInt("(P:ACTIVE VIEW MODE, number)");
    int direction = evaluateAsInt("(P:ACTIVE VIEW DIR, number)");
    return mode == 2 || direction == 1;
}

// One visible window is enough. The popup id starts at 0, the main panel's own id, so the third
// test adds nothing until another id is set.
bool DisplayBase::twoDimensionalWindowVisible() const {
    return platform::gauge::isPanelWindowVisible(kMainPanelWindow) ||
           platform::gauge::isPanelWindowVisible(kSecondPanelWindow) ||
           platform::gauge::isPanelWindowVisible(popupWindowId_);
}

// 11
bool DisplayBase::selectContext(GaugeHeader* gauge) {
    // A false result means this service draws nothing. graphics_ keeps its former surface until
    // the image, context and view checks have passed.
    SceneLock lock = sceneLock();
    gauge_ = gauge;
    if (!gauge) return false;
    ImageElementRef image = findImage(gauge);
    if (!image.element || !image.dc) return false;
    imageElement_ = image.element;
    currentDc_ = image.dc;
    imageWidth_ = image.element->width;
    imageHeight_ = image.element->height;

    int found = -1;
    for (int i = 0; i < contextCount_; ++i) {
        if (contexts_[i]->deviceContext() == currentDc_) {
            found = i;
            break;
        }
    }
    // A device context seen here for the first time is taken for the virtual cockpit unless
    // markNextContext2d was called. That mark is used up only when a context is added here; a
    // known one leaves it set.
    if (found < 0) {
        found = addContext(currentDc_, true);
        if (found < 0) return false;
        if (nextContextIs2d_) {
            contexts_[found]->virtualCockpit = false;
            nextContextIs2d_ = 0;
        }
    }
    currentContext_ = found;
    DrawContext& current = *contexts_[found];
    if (current.closed) return false;

    if (current.virtualCockpit ? !userLooksAtVirtualCockpit() : !twoDimensionalWindowVisible()) return false;

    graphics_ = &current.drawingGraphics(doubleBuffering_ != 0);
    setRenderingHints(false);

    // The last size is shared by the whole display, while sized belongs to one context.
    // Alternating between a 512 and a 256 wide picture therefore counts as a resize at each
    // switch, and a context's first selection counts even at an unchanged size. The new generation
    // makes cached layers be drawn again.
    if (imageWidth_ != lastWidth_ || imageHeight_ != lastHeight_ || !current.sized) {
        current.sized = true;
        lastWidth_ = imageWidth_;
        lastHeight_ = imageHeight_;
        resized_ = 1;
        ++drawingGeneration_;
    }

    // With ignoredRedraws_ at 2, the counter reads 0 and 1 for two refused calls, then 2 passes
    // and resets it: one call in three draws. A resize noticed in a refused call is not lost,
    // since resized_ stays set until finishFrame.
    if (ignoredRedraws_ != 0) {
        int taken = skipCounter_++;
        if (taken < ignoredRedraws_) return false;
    }
    skipCounter_ = 0;
    return true;
}

void DisplayBase::onPanelOpen(GaugeHeader* gauge) {
    SceneLock lock = sceneLock();
    // Power is taken over at once as on or off, with no fade state in between.
    lastPowerValue_ = isPowered() ? 1 : 0;
    powerState_ = lastPowerValue_ ? DisplayPowerState::on : DisplayPowerState::off;
    if (gauge) {
        gauge_ = gauge;
        ImageElementRef image = findImage(gauge);
        imageElement_ = image.element;
        currentDc_ = image.dc;
        if (image.element) {
            imageWidth_ = image.element->width;
            imageHeight_ = image.element->height;
        }
    }
    // When a second panel opens before the first is handled, the first waits on the stack and the
    // newer one becomes pending.
    if (openPending_) pushHdc(pendingDc_);
    openPending_ = 1;
    pendingDc_ = currentDc_;
}

void DisplayBase::onPanelClose(GaugeHeader* gauge) {
    SceneLock lock = sceneLock();
    if (gauge) {
        gauge_ = gauge;
        ImageElementRef image = findImage(gauge);
        imageElement_ = image.element;
        currentDc_ = image.dc;
    }
    closePending_ = 1;
    pendingDc_ = currentDc_;
}

// Handles one event per call, opens first: if both marks are set, the close waits for the next
// call.
void DisplayBase::processPanelEvents() {
    // Most frames have no event; the pending marks are the panel thread's own.
    if (!openPending_ && !closePending_) return;
    SceneLock lock = sceneLock();
    if (openPending_) {
        bool found = false;
        for (int i = 0; i < contextCount_; ++i) {
            DrawContext& c = *contexts_[i];
            if (c.deviceContext() == pendingDc_) {
                c.virtualCockpit = false;
                c.clearPending = false;
                c.closed = false;
                found = true;
            } else {
                c.clearPending = true;
            }
        }
        openPending_ = 0;
        if (found) return;
        // A panel opened for a gauge without an image has nothing to draw into.
        if (!pendingDc_) return;
        int added = addContext(pendingDc_, false);
        // Only the index changes here; graphics_ follows when selectContext accepts the context.
        if (added >= 0) currentContext_ = added;
        return;
    }
    // The reverse of an open: the closing panel's context gets the clear mark, while the others
    // lose theirs and are no longer closed, so selectContext can accept them again.
    if (closePending_) {
        for (int i = 0; i < contextCount_; ++i) {
            DrawContext& c = *contexts_[i];
            if (c.deviceContext() == pendingDc_) {
                c.clearPending = true;
            } else {
                c.clearPending = false;
                c.closed = false;
            }
        }
        closePending_ = 0;
        // A stacked open becomes the pending event and is handled by the next call, not this one.
        if (gfx::DeviceContext stacked = popHdc()) {
            openPending_ = 1;
            pendingDc_ = stacked;
        }
    }
}

void DisplayBase::markNextContext2d() {
    SceneLock lock = sceneLock();
    nextContextIs2d_ = 1;
}

bool DisplayBase::pushHdc(gfx::DeviceContext dc) {
    if (stackCount_ >= kMaxStackedDeviceContexts) {
        platform::crt::traceMessage("[DISPLAY] %s: device-context stack full (%d), panel open dropped",
                                    sectionName_.c_str(), kMaxStackedDeviceContexts);
        return false;
    }
    stack_[stackCount_++] = dc;
    return true;
}

// The newest entry comes back first: after pushing A and then B, this returns B.
gfx::DeviceContext DisplayBase::popHdc() {
    if (stackCount_ < 1) return nullptr;
    return stack_[--stackCount_];
}

void DisplayBase::finishFrame() {
    SceneLock lock = sceneLock();
    // Cleared only once the frame is drawn, so the drawing code can still see that the size
    // changed.
    resized_ = 0;
    if (doubleBuffering_) return;
    // The host's gauge data belongs to the panel thread: a frame finished on
    // the render thread is announced there, at the next update.
    if (renderThread_.isRenderThread()) imageChangePending_.store(true);
    else markImageChanged();
}
