// Linked into the sanitizer build's test binaries only. Mesa's EGL unloads its llvmpipe driver
// (swrast_dri.so) when SDL's video stops, and the driver's globals still point at a few blocks it
// never frees. Once the driver is unmapped, LeakSanitizer no longer scans those globals and reports
// the blocks as leaks from "<unknown module>", which GCC 12's LeakSanitizer matches to no suppression.
// Keeping every library mapped until exit makes such memory reachable again and lets any real library
// leak show its name.
extern "C" int dlclose(void*) {
  return 0;
}
