// Unit1.cpp - to be written.
