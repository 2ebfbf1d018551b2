#pragma once
// What the leak checker of sanitizer builds ignores, in the simulator and the
// tests alike. Fontconfig 2.14 leaks a few bytes while it parses its
// configuration, once per process, whoever starts it (a bare FcInit shows it).
// The drawing layer's text engine is never destroyed (Cairo may hold its faces
// to the end). In a module the host unloads, the copy made while a popup of the
// module was painted is left unreachable, and its frames have no names once
// the library is gone, so it is known by the host's paint that made it.
inline constexpr const char* kLeakSuppressions =
    "leak:libfontconfig.so\n"
    "leak:host::PopupWindows::render\n";
