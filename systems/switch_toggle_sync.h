#pragma once
// Keeps the four exterior-light switches of the cockpit and the host's own
// lights in step, and owns the module's AC power test. With AC power the host
// lights follow the cockpit switches; without it every host light goes off;
// when the pilot toggles the host's navigation light or beacon by keyboard the
// cockpit switch follows. The module's own toggles come back through the key
// hook and are swallowed once by a guard. Panel thread only.
#include <cstdint>

class SwitchToggleSync {
public:
    // Host events, each sent with value 0.
    static constexpr std::uint32_t kLandingLightsOn = 66059;
    static constexpr std::uint32_t kLandingLightsOff = 66060;
    static constexpr std::uint32_t kTaxiLightToggle = 66240;
    static constexpr std::uint32_t kNavLightToggle = 66379;
    static constexpr std::uint32_t kBeaconToggle = 66239;

    SwitchToggleSync();

    void update();
    // An engine generator on line, the APU available with its generator on, or external power.
    int isAcPowerAvailable() const;

    // The host reports its navigation light or beacon toggled.
    void onSimToggle66379();
    void onSimToggle66239();

    int isLandingLightSwitchOn() const { return landingLight_; }
    int isNavLightSwitchOn() const { return navLight_; }
    int isBeaconSwitchOn() const { return beacon_; }

private:
    std::uint8_t landingLight_ = 0;
    std::uint8_t noseLight_ = 0;
    std::uint8_t navLight_ = 0;
    std::uint8_t beacon_ = 0;
    std::uint8_t navGuard_ = 0;
    std::uint8_t beaconGuard_ = 0;
};
