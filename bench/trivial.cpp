// The cheapest C++ program: what starting any process costs here.
#include <cstdio>

int main() { return std::puts("") < 0; }
