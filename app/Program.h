#pragma once

// The whole program as its command line asks: the desktop game in a window, the headless run or one of the
// command-line tools, reading std::cin and writing std::cout and std::cerr; the result is the exit status.
int RunProgram(int argc, char** argv);
