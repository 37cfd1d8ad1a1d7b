// The actors subsystem's module list grows here.
