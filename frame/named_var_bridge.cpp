/*
 * The update does no work and changes no state.
 */
#include "frame/named_var_bridge.h"

void updateNamedVarBindings() {}
