// The vexbit program: the desktop game in a window, its headless driver and the command-line tools.
#include "app/Program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
