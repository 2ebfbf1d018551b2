#pragma once
// Result codes of the sound layer: 0 is success, anything else names the first failure.
namespace platform::sound {

enum SoundResult : int {
    kSoundOk = 0,
    kSoundNoDevice = 1,         // no output device could be opened
    kSoundNotInitialized = 2,   // the device was not initialised first
    kSoundInvalidParam = 3,     // a value outside the accepted range
    kSoundBadFormat = 4,        // a format the mixer cannot play
    kSoundNoVolumeControl = 5,  // a volume change on a buffer made without volume control
    kSoundBufferLost = 6,       // the buffer's memory was lost and must be restored
    kSoundFileMissing = 7,      // the file cannot be opened or is not a regular file
    kSoundFileCorrupt = 8,      // the file is short, malformed or not a RIFF "WAVE" file
    kSoundFileTooLarge = 9,     // the sample data exceeds what one buffer may hold
    kSoundOutOfMemory = 10,
};

}  // namespace platform::sound
