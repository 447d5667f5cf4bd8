#include <cstdio>

int main() {
    std::puts("pranklore");
    return 0;
}
