// A tiny library loaded at run time by the dynamic-library tests.
extern "C" __attribute__((visibility("default"))) int NuvTestAdd(int a, int b) { return a + b; }
