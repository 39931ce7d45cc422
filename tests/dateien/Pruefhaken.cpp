// The safe writer's test hook: defined here only, so the program has none.
#include "tests/dateien/Pruefhaken.h"

extern "C" void borkan_pruefhaken(const char* schritt, const char* pfad)
{
    if (pruefhaken::tun)
        pruefhaken::tun(schritt, pfad);
}
