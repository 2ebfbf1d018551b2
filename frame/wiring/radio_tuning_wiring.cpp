// Connects the radio management panels' transfers to the MCDU's RADIO NAV
// page: a station the pilot tuned on an RMP is marked as RMP-tuned there, so
// the page shows the receiver's own ident, the navigation display its tuning
// letter, and the FMGC's autotune leaves it until the pilot gives it back.
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "panels/rmp_panel.h"

namespace {

void markTunedByRmp(rmp_panel::Tuned tuned) {
    McduDisplay* mcdu = mcduDisplay();
    if (!mcdu) return;
    switch (tuned) {
        case rmp_panel::Tuned::Vor1: mcdu->setVor1TunedByRmp(); break;
        case rmp_panel::Tuned::Vor2: mcdu->setVor2TunedByRmp(); break;
        case rmp_panel::Tuned::Ils: mcdu->setIlsTunedByRmp(); break;
        case rmp_panel::Tuned::Adf: mcdu->setAdfTunedByRmp(); break;
    }
}

const bool rmpWired = (rmp_panel::setTuningNotice(markTunedByRmp), true);

}  // namespace
