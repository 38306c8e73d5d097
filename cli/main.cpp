#include "cli/CliApp.hpp"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // A file-size limit reached while writing must fail the write, which is then reported
    // and cleaned up, instead of killing the program with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    return vek::cli::runCli(argc, argv, std::cout, std::cerr);
}
