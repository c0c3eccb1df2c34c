// JwwGaibuRead.cpp - to be written.
