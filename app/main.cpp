#include <cstdio>

int main() {
    std::puts("game: engine smoke program");
    return 0;
}
