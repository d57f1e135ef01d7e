// Memory that the system's libraries keep for the process's life, which LeakSanitizer would report
// as lost: D-Bus, which SDL's video start-up connects to while it looks for a display.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
