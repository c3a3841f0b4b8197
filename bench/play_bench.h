// Headless play: the engine plays both sides through the whole game flow.
#pragma once

namespace cc::bench {

// Runs `zm-bench play [--fen FEN] [--ms T | --depth D] --plies N [--save FILE]`
// with argv[0] being "play"'s first option. Prints one line per ply and last
//   play plies P result R nodes X ms T
int benchPlay(int argc, char** argv);

}  // namespace cc::bench
