// Leaks inside the libraries, not ours, that the leak checker of sanitizer
// builds is told to ignore so real leaks stay visible:
// - fontconfig 2.14 leaks a few bytes while it parses its configuration, once
//   per process, whoever starts it (a bare FcInit shows it);
// - Cairo loses the scaled font it failed to create for an oversized glyph
//   (the failed-face test provokes that on purpose).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:cairo_scaled_font_create\n";
}
