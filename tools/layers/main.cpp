// Fails when an include of src/ runs up the order of its modules.

#include <cstdio>

#include "tools/layers/layers.h"

int main(int argc, char** argv) {
    const char* src = argc > 1 ? argv[1] : "src";
    const auto problems = quillmere::layers::Check(src, quillmere::layers::GameRules());
    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf("The order of the modules is in tools/layers/layers.cpp.\n");
        return 1;
    }
    return 0;
}
