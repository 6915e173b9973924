// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command once and prints its CPU time in microseconds (user, system) and its peak memory
// in KiB, as the kernel counted them: finer than /usr/bin/time's hundredths of a second.
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velunar_bench_rusage command [arguments...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return 1;
    const auto micros = [](const timeval& t) { return t.tv_sec * 1000000L + t.tv_usec; };
    std::printf("%ld %ld %ld\n", micros(usage.ru_utime), micros(usage.ru_stime), usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
