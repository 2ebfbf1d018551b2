/*
 * Keeps one shared instance, built on first use; a reset assigns over it, so references stay
 * valid.
 */
#include "frame/command_targets.h"

CommandTargets& commandTargets() {
    static CommandTargets targets;
    return targets;
}

void resetCommandTargets() { commandTargets() = CommandTargets{}; }
