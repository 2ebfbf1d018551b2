// The engine and warning display's two lists on the gauge page: the list
// operations, the pilot's CLR, the per-frame sync with the warning engine's
// records, and the drawing of both lists clipped to their boxes.
#include "display/ecam_message_list.h"
#include "display/eicas_display_base.h"

namespace gfx = platform::gfx;

void EcamDisplayBase::addWarning(EcamMessage* m) { insertEcamMessage(m, warningList_); }
void EcamDisplayBase::removeWarning(EcamMessage* m) { removeEcamMessage(m, warningList_); }
void EcamDisplayBase::addMemo(EcamMessage* m) { insertEcamMessage(m, memoList_); }
void EcamDisplayBase::removeMemo(EcamMessage* m) { removeEcamMessage(m, memoList_); }
void EcamDisplayBase::clearWarnings() { clearLeadingAlerts(warningList_); }

void EcamDisplayBase::syncLists(std::span<EcamMessage> messages, std::span<EcamMessage> memos) {
    SceneLock lock = sceneLockUnlessDrawing();
    if (!lock.owns_lock()) {
        owedSync_ = {messages, memos, true};
        return;
    }
    syncListsNow(messages, memos);
}

void EcamDisplayBase::syncListsNow(std::span<EcamMessage> messages, std::span<EcamMessage> memos) {
    owedSync_ = {};
    for (EcamMessage& m : messages) {
        if (!m.isListed() && m.isActive() && !m.isCleared()) addWarning(&m);
        else if (m.isListed() && (!m.isActive() || m.isCleared())) removeWarning(&m);
    }
    for (EcamMessage& m : memos) {
        if (m.isActive() && !m.isListed()) addMemo(&m);
        else if (m.isListed() && !m.isActive()) removeMemo(&m);
    }
}

void EcamDisplayBase::drawWarningList() {
    if (resized()) {
        gfx::RectF box{};
        if (graphics() && font(kEicasFontAlert))
            graphics()->measureString(u"A", 1, *font(kEicasFontAlert), {0, 0}, nullptr, box);
        lineHeight_ = box.height;
    }
    drawMessageList(warningList_, alertBox_, kEicasClipAlert);
}

void EcamDisplayBase::drawMemoList() { drawMessageList(memoList_, statusBox_, kEicasClipStatus); }

void EcamDisplayBase::drawMessageList(std::span<EcamMessage* const> list, const LayoutBox& box, int clip) {
    gfx::Graphics* g = graphics();
    if (!g || !clips_[clip]) return;
    g->setClip(*clips_[clip]);
    LayoutPoint at{box.x, box.y};
    const float last = box.y + box.height - lineHeight_;
    for (EcamMessage* m : list) {
        if (!m || at.y >= last) break;
        drawMessageLine(m->text(), m->getLevel(), at, -1);
        at.y += lineHeight_;
        // A line of no height would never reach the bottom: one line is all it gets.
        if (!(lineHeight_ > 0)) break;
    }
    g->resetClip();
}

void EcamDisplayBase::drawMessageLine(const char16_t* text, int level, LayoutPoint at, int colourIndex) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(kEicasFontAlert);
    if (!g || !f || !text) return;
    int slot = colourIndex;
    if (slot < 0) {
        // A line of no rank is drawn as a memo.
        slot = level == kEcamWarning ? kEicasPenHighAlert : level == kEcamCaution ? kEicasPenMediumAlert : kEicasPenLowAlert;
    }
    if (gfx::Brush* b = brush(slot)) g->drawString(text, -1, *f, gfx::PointF{at.x, at.y}, nullptr, *b);
}
