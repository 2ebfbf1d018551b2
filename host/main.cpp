// veltra-sim: the stand-in simulator's command-line program.
#include <cstdio>

int main() {
    std::puts("veltra-sim: no scenario runner yet");
    return 0;
}
