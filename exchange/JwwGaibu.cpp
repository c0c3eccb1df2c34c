// JwwGaibu.cpp - to be written.
