// Linked with a whole logic library and nothing but its own links: the
// program only has to link, it is never run.
int main() { return 0; }
