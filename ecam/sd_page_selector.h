#pragma once
// The automatic page selection of the system display.

class SdPageSelector {
public:
    void update();
};
