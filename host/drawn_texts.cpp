#include "host/drawn_texts.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/recorder.h"

namespace host {

namespace {
std::string markFor(std::size_t gauge) { return "gauge " + std::to_string(gauge); }
}  // namespace

TextRecording::TextRecording() : recorder_(std::make_shared<platform::gfx::Recorder>()) {
    // The texts alone: the gauges draw as they would without the recording.
    recorder_->setTextsOnly(true);
}

TextRecording::~TextRecording() { uninstall(); }

void TextRecording::install() {
    platform::gfx::setDefaultCanvas(platform::gfx::CanvasMode::both, recorder_);
    installed_ = true;
}

void TextRecording::uninstall() {
    if (!installed_) return;
    platform::gfx::setDefaultCanvas(platform::gfx::CanvasMode::pixels, nullptr);
    installed_ = false;
}

void TextRecording::discard() { recorder_->clear(); }

void TextRecording::begin(std::size_t gauge) {
    recorder_->clear();
    recorder_->mark(markFor(gauge));
}

void TextRecording::end(std::size_t gauge, std::vector<DrawnText>* texts) {
    platform::gfx::RecordList drawn = recorder_->since(markFor(gauge));
    recorder_->clear();
    // A gauge that skipped its redraw still shows what it drew before.
    if (drawn.empty()) return;
    texts->clear();
    for (const platform::gfx::DrawRecord& r : drawn) {
        if (r.op == platform::gfx::RecordOp::string && r.text.present) texts->push_back({r.text.shown, r.text.deviceBox});
    }
}

}  // namespace host
