// Fontconfig 2.14 leaks a few bytes while it parses its configuration, once
// per process, whoever starts it (a bare FcInit shows it). The leak checker of
// sanitizer builds is told to ignore that library so real leaks stay visible.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
