#pragma once
// Flaps, slats and the speed brake with their levers and host events.

class FlapsSpeedbrake {
public:
    void update();
    void setSpoilerTuning(int halfPosition, int minimumPosition, int positions) {
        spoilerHalfPosition_ = halfPosition;
        spoilerMinimumPosition_ = minimumPosition;
        spoilerPositions_ = positions;
    }
    int spoilerHalfPosition() const { return spoilerHalfPosition_; }
    int spoilerMinimumPosition() const { return spoilerMinimumPosition_; }
    int spoilerPositions() const { return spoilerPositions_; }

private:
    int spoilerHalfPosition_ = 8192;
    int spoilerMinimumPosition_ = 5900;
    int spoilerPositions_ = 5;
};
