// JwwGaibuEnt.cpp - to be written.
