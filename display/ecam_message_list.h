#pragma once
// The ordered lists of ECAM lines: arrays of pointers to the warning engine's
// records, used entries first (the first null ends the list), in ascending
// level order as the levels stood at insertion, equal levels in insertion
// order. A listed record is not moved when its level changes.
#include <span>

#include "display/ecam_message.h"

// Inserts m before the first entry of a strictly higher level, or at the end.
// A full list drops its last entry to make room. The record that ends up
// outside the list (the dropped entry, or m when no place was left) is marked
// unlisted, so the per-frame sync offers it again while it is still active:
// a full list never hides an alert for good. Returns that record, or null.
EcamMessage* insertEcamMessage(EcamMessage* m, std::span<EcamMessage*> list);

// Removes m and closes the gap; m is marked unlisted whether or not it stood in the list.
void removeEcamMessage(EcamMessage* m, std::span<EcamMessage*> list);

// The pilot's CLR: marks cleared the warnings and cautions at the head of the
// list, up to the first entry of another level (a memo or status line). They leave the list on the next sync.
void clearLeadingAlerts(std::span<EcamMessage*> list);

// The pilot's RCL: every record's cleared mark goes; those still active come
// back on the next sync.
void recallEcamMessages(std::span<EcamMessage> records);

int ecamListCount(std::span<EcamMessage* const> list);
