// The screens subsystem's module list grows here.
