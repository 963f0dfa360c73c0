#include <cstdio>

int main() {
    std::puts("vantorix-core-sim: not built yet");
    return 0;
}
