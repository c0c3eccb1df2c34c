// JwwGaibuFile.cpp - to be written.
