#include <cstdio>

int main() {
    std::puts("fieldstrike: the game is still being built");
    return 0;
}
