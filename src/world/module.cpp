// The world subsystem's module list grows here.
