#pragma once
// Key commands run by a panel below the wiring (the ECAM control panel's
// T.O CONFIG, CLR and RCL): the key commands hand their dispatcher over at
// load, and a command before that does nothing.

void setCommandDispatcher(void (*dispatcher)(int id));
void dispatchModuleCommand(int id);
