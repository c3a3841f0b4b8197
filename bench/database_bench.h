// The database benchmark: a database of many games built in a temporary
// folder, then indexed and listed as the browser lists it.
#pragma once

namespace cc::bench {

// Runs `zm-bench db [--games N]` (50000 games by default) with argv[0] being
// "db"'s first option. The last line printed is
//   db games N bytes B list ms T cpu ms C
int benchDatabase(int argc, char** argv);

}  // namespace cc::bench
