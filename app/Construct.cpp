// Construct.cpp - to be written.
