#pragma once
// An observer of the spine's steps. The host's tests install one to see which
// per-frame operations ran in which order; without one nothing is recorded.

using SpineObserver = void (*)(const char* step);

void setSpineObserver(SpineObserver observer);
void noteSpineStep(const char* step);
