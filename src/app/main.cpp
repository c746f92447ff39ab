/*
 * Passes the command-line arguments, without the program's name, to runApplication and returns its
 * result.
 */
#include "app/Application.h"

#include <string>
#include <vector>

int main(int argc, char** argv) { return app::runApplication(std::vector<std::string>(argv + 1, argv + argc)); }
