/*
 * Keeps the pointer arrays packed, so a walk along a list can stop at the first null. Inserting
 * and removing maintain the listed mark, while clearing and recalling change only the cleared mark
 * and leave the arrays to the caller's next sync.
 */
#include "display/ecam_message_list.h"

#include <algorithm>

EcamMessage* insertEcamMessage(EcamMessage* m, std::span<EcamMessage*> list) {
    if (!m) return nullptr;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i]) {
            list[i] = m;
            m->setListed(1);
            return nullptr;
        }
        if (m->getLevel() < list[i]->getLevel()) {
            EcamMessage* dropped = list[n - 1];
            // Copies from the back because the ranges overlap, and after the last entry is saved.
            // In a full list of levels 1, 2, 3, 3 a new 2 lands at index 2, the first 3 moves to
            // index 3 and the second drops out.
            std::copy_backward(list.begin() + static_cast<std::ptrdiff_t>(i), list.end() - 1, list.end());
            list[i] = m;
            m->setListed(1);
            if (dropped) dropped->setListed(0);
            return dropped;
        }
    }
    m->setListed(0);
    return m;
}

void removeEcamMessage(EcamMessage* m, std::span<EcamMessage*> list) {
    if (!m) return;
    for (std::size_t i = 0; i < list.size() && list[i]; ++i) {
        if (list[i] != m) continue;
        std::copy(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(),
                  list.begin() + static_cast<std::ptrdiff_t>(i));
        list.back() = nullptr;
        break;
    }
    m->setListed(0);
}

void clearLeadingAlerts(std::span<EcamMessage*> list) {
    for (EcamMessage* m : list) {
        if (!m || (m->getLevel() != kEcamWarning && m->getLevel() != kEcamCaution)) break;
        m->setCleared(1);
    }
}

void recallEcamMessages(std::span<EcamMessage> records) {
    for (EcamMessage& m : records) m.setCleared(0);
}

int ecamListCount(std::span<EcamMessage* const> list) {
    return static_cast<int>(std::find(list.begin(), list.end(), nullptr) - list.begin());
}
