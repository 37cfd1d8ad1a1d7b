// Placeholder until the shell's start-up lands.
int main() { return 0; }
