// The shared library is the static module linked whole; its entry points come from shell/.
