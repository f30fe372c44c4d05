#include "host/open_file_limit.h"

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#endif

void RaiseOpenFileLimit()
{
#ifndef _WIN32
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    const rlim_t soft = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    // The message handler is not yet installed: standard error is the log here.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        std::fprintf(stderr, "open files stay limited to %llu: %s\n", static_cast<unsigned long long>(soft),
            std::strerror(errno));
#endif
}
