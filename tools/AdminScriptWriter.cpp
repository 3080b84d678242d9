// Writes the administrator script exactly as the program runs it, so the
// installed copy is the same bytes: vexo-admin-script <output file>.
#include "core/engine/PrivilegedRemoval.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const std::string script = vexo::PrivilegedRemoval::shellScript();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(script.data(), static_cast<std::streamsize>(script.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
