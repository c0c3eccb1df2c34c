//===- bench/EmptyMain.cpp - The floor of a program's start ---------------===//
//
// A static executable that does nothing: what starting a process costs.
//
//===----------------------------------------------------------------------===//
int main() { return 0; }
