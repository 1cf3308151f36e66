// Stands in for a command that succeeds without doing anything.
int main() { return 0; }
