// JwwGaibuStore.cpp - to be written.
