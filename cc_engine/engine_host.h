// The services a program gives the engine, which reaches the window system,
// the clock and chance through nothing else.
//
// The engine logs, pumps messages, plays sounds, asks for refreshes and reads
// the clock through the host that the program installed. Tests install their
// own host; with none installed every call is a no-op (the clock and the
// random source still work).
#pragma once

#include <cstdint>
#include <string_view>

namespace cc {

enum class Sound { IllegalMove, MovePlayed, GameOver, NewGame, Check };

// What changed, so that the program can refresh the windows that show it.
// ComputedMoves: the running search finished a line, so the moves it
// computes (the arrows the board may show) may have changed.
enum class Refresh { Board, MoveList, Comments, Clocks, Thinking, Everything, ComputedMoves };

enum class Cursor { Arrow, Wait };

// Why a search was stopped; search/search_values.h gives its values.
enum StopReason : std::uint32_t;

// The thinking window's two logs: the upper one for the computer's own
// searches, the lower one for pondering and analysis.
enum class ThinkingLog { Upper, Lower };

class EngineHost {
 public:
  virtual ~EngineHost() = default;

  // One diagnostic line, without its line end; the host adds CR LF.
  virtual void appendLogLine(std::string_view text);
  // Dispatch the program's waiting events; called from the search's time poll.
  virtual void pumpMessages();
  virtual void playSound(Sound sound);
  virtual void refresh(Refresh what);
  virtual void setCursor(Cursor cursor);
  virtual void updateToolbars();
  virtual void clearThinkingLog(ThinkingLog which);
  // The game has ended with a mate or an adjudicated loss.
  virtual void announceGameOver(bool blackLost);
  // The user closed the main window while a search ran. The engine has
  // written the autosave and unwound the search; the program quits now.
  virtual void closeProgram();
  // The engine has played a move: the program animates the piece from `from`
  // to `to` (square numbers; `piece` its index). An override calls this one
  // too, for the move sound that follows every animation.
  virtual void animateEngineMove(int to, int from, int piece);
  // A command asked the search to stop so that it could run (load or save a
  // game, take a game from the database, the next best move; `reason` is its
  // stop reason). The search has unwound and the engine is idle: run it now.
  virtual void runStoppedCommand(StopReason reason);
  // Another program holds the game database the engine is about to read or
  // change: the engine waits for it, for a bounded time (true, said again
  // every few milliseconds while the wait lasts, so that the program can keep
  // its windows painted), and then has stopped waiting (false), whether or
  // not it got the file.
  virtual void waitingForDatabase(bool waiting);
  // Milliseconds from an arbitrary origin; wraps like a 32-bit tick count.
  virtual std::uint32_t tickCount();
  // Bytes of physical memory, from which the hash tables take their
  // automatic size.
  virtual std::uint64_t physicalMemory();
  // 15 random bits, as the engine's callers expect of the C library's rand().
  virtual int random15();
};

// The installed host; never null (a default host stands in until one is set).
EngineHost& host();
// Installs `h` (not owned); null restores the default host.
void installHost(EngineHost* h);

// Shorthands, named as the engine's callers use them.
inline void appendLogLine(std::string_view text) { host().appendLogLine(text); }
inline void pumpMessages() { host().pumpMessages(); }
inline void playSound(Sound s) { host().playSound(s); }

}  // namespace cc
