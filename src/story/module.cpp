// The story subsystem's module list grows here.
