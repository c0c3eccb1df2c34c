// JwwGaibuResend.cpp - to be written.
