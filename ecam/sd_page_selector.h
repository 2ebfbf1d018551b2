#pragma once
// The automatic page selection of the system display.

class SdPageSelector {
public:
    void update();
    // An APU or fuel event: the simulation time it came, so that page shows for a while.
    void noteApuEvent();
    void noteFuelEvent();
    double getApuEventTime() const { return apuEventTime_; }
    double getFuelEventTime() const { return fuelEventTime_; }

    // The page the pilot picked on the ECAM control panel (1 ENG .. 13 STS);
    // clearing it resumes the automatic selection (page 0 until that exists).
    int selectManualPage(int page) {
        manualPage_ = page;
        return 1;
    }
    void clearManualPage() { manualPage_ = 0; }
    int getCurrentPage() const { return manualPage_ != 0 ? manualPage_ : autoPage_; }
    int isManualSelection() const { return manualPage_ != 0 ? 1 : 0; }
    // An engine start is running (1): the automatic selection shows the ENG page.
    void noteEngineStart(int starting) { autoPage_ = starting ? 1 : autoPage_; }

private:
    double apuEventTime_ = 0.0;
    double fuelEventTime_ = 0.0;
    int manualPage_ = 0;
    int autoPage_ = 0;
};
