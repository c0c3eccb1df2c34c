# The Windows executable k726.exe: entry point, resources, static link.
