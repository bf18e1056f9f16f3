// Linked into every program of a VELMORA_SANITIZE build. The leak check of
// GCC 12's AddressSanitizer crashes on this glibc while it walks the
// thread-local storage that libraries loaded at run time allocate (Qt's PDF
// writer loads one); not intercepting __tls_get_addr avoids the crash, and
// only that storage goes unscanned.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
