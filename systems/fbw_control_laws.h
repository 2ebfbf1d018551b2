#pragma once
// The fly-by-wire control laws that drive the host's control surfaces.

class FbwControlLaws {
public:
    void update();
};
