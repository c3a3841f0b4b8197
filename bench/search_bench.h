// The search benchmark: one position, or a fixed list of varied positions,
// each searched headless to a fixed depth (or for a fixed time).
#pragma once

namespace cc::bench {

// Runs `zm-bench search [--fen FEN] [--depth D | --ms T]` with argv[0] being
// "search"'s first option. The last line printed is
//   search positions N depth D nodes X ms T nps R signature S
int benchSearch(int argc, char** argv);

}  // namespace cc::bench
