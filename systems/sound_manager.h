#pragma once
// The cockpit's sound player.
#include <cstdint>

class SoundManager {
public:
    SoundManager();
    // The host's sound-on byte: while it reads 0 nothing plays. Without one, sounds always play.
    void setHostSoundOnByte(const volatile std::uint8_t* soundOn) { soundOn_ = soundOn; }
    void stopLoopingSounds();

private:
    const volatile std::uint8_t* soundOn_ = nullptr;
};
