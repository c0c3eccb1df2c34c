// Controls.cpp - to be written.
