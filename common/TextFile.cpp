// TextFile.cpp - to be written.
