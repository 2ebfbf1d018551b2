// Fontconfig 2.14 leaks a few bytes while it parses its configuration, once
// per process, whoever starts it (a bare FcInit shows it). The leak checker of
// sanitizer builds is told to ignore that library so real leaks stay visible.
// The drawing layer's text engine is never destroyed (Cairo may hold its faces
// to the end). In a module the host unloads, the copy made while a popup of the
// module was painted is left unreachable, and its frames have no names once
// the library is gone, so it is known by the host's paint that made it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:host::PopupWindows::render\n";
}
