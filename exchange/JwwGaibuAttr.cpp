// JwwGaibuAttr.cpp - to be written.
