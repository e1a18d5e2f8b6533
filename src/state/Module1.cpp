#include "state/Module1.h"

namespace Module1 {

Globals& globals()
{
    static Globals g;
    return g;
}

void resetToInitialValues()
{
    // Assigning keeps the object (and so every name that refers into it).
    globals() = Globals{};
}

}  // namespace Module1
