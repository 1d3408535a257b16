// The GL and sound drivers that SDL opens are closed again when it shuts down, and memory they still held
// is then reported as leaked from a module that no longer exists, which no suppression can name. Keeping
// every library loaded until exit lets the leak checker see their globals and judge only what is ours.
extern "C" int dlclose(void*) {
    return 0;
}
