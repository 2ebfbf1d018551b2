/*
 * Keeps one untyped pointer, null until set, and hands it back.
 */
#include "frame/base/module_instance.h"



namespace {
void* instance = nullptr;
}

void setModuleInstance(void* i) { instance = i; }
void* moduleInstance() { return instance; }


