#include "cli/CliApp.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return vek::cli::runCli(argc, argv, std::cout, std::cerr);
}
