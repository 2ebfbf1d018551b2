#pragma once
// The engine-start air logic of the engine starters panel, run on every panel service.
void updateEngineStart();
