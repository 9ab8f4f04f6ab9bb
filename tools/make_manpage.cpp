// Writes the manual page of corvain (section 6), made from the options table that --help prints.
// Usage: corvain_manpage OUT.6 RELEASE-DATE README-PATH
#include <fstream>
#include <iostream>

#include "app/build_info.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: corvain_manpage OUT.6 RELEASE-DATE README-PATH\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << corvain::ManPage(corvain::build::kVersion, argv[2], argv[3]);
    out.close();
    if (!out) {
        std::cerr << "corvain_manpage: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
