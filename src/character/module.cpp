// The character subsystem's module list grows here.
