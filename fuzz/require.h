#pragma once
// A broken promise of the code under test is a finding like a crash: libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#define RZ_REQUIRE(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
