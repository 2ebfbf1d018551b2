/*
 * Lets code refer by name to gauge headers that the panel sources define at global scope. A panel
 * source that includes it also has its definition checked against the type declared here. Several
 * definitions fill their element list by calling a builder during static initialisation, so a
 * static initialiser in another source must not count on finding that list filled.
 */
#pragma once
// The panel gauges of the module, in the order the host lists them.
#include "platform/gauge/gauge_header.h"

extern platform::gauge::GaugeHeader fdLsSwitchGaugeHeader;
extern platform::gauge::GaugeHeader efisControlPanelGaugeHeader;
extern platform::gauge::GaugeHeader baroGaugeHeader;
extern platform::gauge::GaugeHeader fcuGaugeHeader;
extern platform::gauge::GaugeHeader fcuVcGaugeHeader;
extern platform::gauge::GaugeHeader trimWheelGaugeHeader;
extern platform::gauge::GaugeHeader standbyAirspeedGaugeHeader;
extern platform::gauge::GaugeHeader standbyAltimeterGaugeHeader;
extern platform::gauge::GaugeHeader standbyAttitudeGaugeHeader;
extern platform::gauge::GaugeHeader standbyAttitudeVcGaugeHeader;
extern platform::gauge::GaugeHeader warningsGaugeHeader;
extern platform::gauge::GaugeHeader chronoGaugeHeader;
extern platform::gauge::GaugeHeader ddrmiGaugeHeader;
extern platform::gauge::GaugeHeader gearLeverGaugeHeader;
extern platform::gauge::GaugeHeader iconBarGaugeHeader;
extern platform::gauge::GaugeHeader leftArrowGaugeHeader;
extern platform::gauge::GaugeHeader rightArrowGaugeHeader;
extern platform::gauge::GaugeHeader leftRmpGaugeHeader;
// Its callback runs handleGaugeService first, then rmp_elements::afterService for the right side.
extern platform::gauge::GaugeHeader rightRmpGaugeHeader;
extern platform::gauge::GaugeHeader audioManagementPanelGaugeHeader;
extern platform::gauge::GaugeHeader speedBrakeLeverGaugeHeader;
extern platform::gauge::GaugeHeader flapLeverGaugeHeader;
extern platform::gauge::GaugeHeader engineStartersGaugeHeader;
// Its click goes out as a host key event, without a mouse callback.
extern platform::gauge::GaugeHeader parkingBrakeHandleGaugeHeader;
extern platform::gauge::GaugeHeader overheadGaugeHeader;
// Takes both its elements and its mouse areas from overhead_controls, with true as the argument.
extern platform::gauge::GaugeHeader overheadVcGaugeHeader;
extern platform::gauge::GaugeHeader landingGearAutobrakeGaugeHeader;
extern platform::gauge::GaugeHeader pedestalBackGaugeHeader;
extern platform::gauge::GaugeHeader ecamControlPanelGaugeHeader;
extern platform::gauge::GaugeHeader transponderGaugeHeader;
extern platform::gauge::GaugeHeader ecamBrightnessGaugeHeader;
extern platform::gauge::GaugeHeader floodLightGaugeHeader;
extern platform::gauge::GaugeHeader rudderTrimGaugeHeader;
extern platform::gauge::GaugeHeader analogClockGaugeHeader;
extern platform::gauge::GaugeHeader brakePressureGaugeHeader;
extern platform::gauge::GaugeHeader clockClickSpotGaugeHeader;
// Its callback updates the radar switch on every service, not just at pre-draw.
extern platform::gauge::GaugeHeader radarGaugeHeader;
