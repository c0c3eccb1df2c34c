// MyFunc.cpp - to be written.
