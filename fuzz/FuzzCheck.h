#pragma once
// What a fuzz target asserts: a condition that fails ends the run at once,
// so the fuzzing engine (or the plain driver under ctest) reports the input.

#include <cstdlib>

namespace fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzz
