#pragma once
// The module instance handle, as the entry point saw it at load.


void setModuleInstance(void* instance);
void* moduleInstance();


