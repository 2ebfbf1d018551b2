#pragma once
// The brake pressure indicator, the landing-gear and autobrake lights with
// the autobrake pushbuttons, and the parking-brake handle. The autobrake is
// the host's: the buttons step the host's level and the lights show it.
namespace brakes_panel {

// The host's autobrake levels as the panel uses them.
inline constexpr int kAutobrakeMaxOnGround = 0, kAutobrakeOff = 1, kAutobrakeLow = 2, kAutobrakeMedium = 4,
                     kAutobrakeMax = 5;
inline constexpr int kParkingBrakeEvent = 65752;

// Needle values on the indicator's 0 .. 3 scale: the left needle turns the other way.
double leftNeedleValue();
double rightNeedleValue();

// Gear leg lights (0 left, 1 nose, 2 right): 1 down, 2 in transit, 0 up or unpowered.
int gearLight(int leg);
// Autobrake lights (0 LO, 1 MED, 2 MAX): 1 lit, 2 lit while the pilot brakes, 0 dark.
int autobrakeLight(int button);

void pressLow();
void pressMedium();
void pressMax();

int parkingBrakeFrame();

}  // namespace brakes_panel
