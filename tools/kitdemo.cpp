// Placeholder until the kit demonstration lands.
int main() { return 0; }
