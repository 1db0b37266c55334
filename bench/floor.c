// SPDX-License-Identifier: MIT
/* The floor of a start-up: one line drawn and nothing else, so that its time to the first
 * screen is what fork, exec, the loader, libc and the pseudo-terminal cost alone. */
#include <unistd.h>

int main(void) {
    static const char line[] = "\033[H\033[2Jfloor";
    if (write(1, line, sizeof line - 1) < 0) return 1;
    for (;;)
        pause();
}
