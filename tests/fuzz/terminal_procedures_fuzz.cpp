// The authored terminal procedures file the database builder reads.
#include "tools/navdata/terminal_procedures.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(terminal_procedures) {
    static const std::string path = veltra_fuzz::scratchPath("terminals.txt");
    if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return 0;
    std::string error;
    std::vector<std::string> warnings;
    navdata::readTerminalProcedures(path, error, &warnings);
    return 0;
}
