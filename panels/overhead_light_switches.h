#pragma once
// The two exterior-light switches the overhead keeps itself (positions 0..2):
// the landing lights (2 = on) and the nose light (taxi and take-off). The
// switch synchroniser reads them every frame and drives the host's lights.
namespace overhead_lights {

int getLandingLightSwitch();
void setLandingLightPosition(int position);   // limited to 0..2
// The key-event router's and the cold-and-dark set-up's form: 2 when on, else 0.
void setLandingLightSwitch(int on);
int getNoseLightSwitch();
void setNoseLightPosition(int position);      // limited to 0..2

}  // namespace overhead_lights
