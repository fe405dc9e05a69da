// Entry point: the start-up sequence and the event loop; the program takes no arguments.
#include "app/Startup.h"

int main() { return _Main(); }
