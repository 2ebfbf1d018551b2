/*
 * Keeps the single shared block and the engine-control pointer, both zeroed at load.
 */
#include "frame/base/shared_data.h"


namespace {
SharedData block{};
ThrustLevers* engineControl = nullptr;

}  // namespace

SharedData& sharedData() { return block; }
ThrustLevers*& engineControlObject() { return engineControl; }
