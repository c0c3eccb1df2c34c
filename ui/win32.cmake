# Win32 backend of the control layer.
