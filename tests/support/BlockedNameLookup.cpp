// Preloaded into a program a test starts: every name lookup waits for ever, as one does
// without a network until its time-out (here there is none).
#include <netdb.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char*, const char*, const struct addrinfo*,
                                                                  struct addrinfo**) {
    for (;;) pause();
}
