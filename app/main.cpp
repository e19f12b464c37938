#include <cstdio>
int main() { std::puts("tarmiva"); return 0; }
