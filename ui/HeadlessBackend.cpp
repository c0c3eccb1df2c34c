// HeadlessBackend.cpp - to be written.
