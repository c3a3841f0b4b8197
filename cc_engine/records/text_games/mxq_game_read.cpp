#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/mxq_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/text_file.h"

namespace cc {

namespace {

constexpr std::size_t kMxqRecordBytes = 6;
// The writers of the format leave a few bytes of trailer that no field uses.
constexpr std::size_t kMxqTrailerBytes = 5;
// The red player's name may be preceded, this close after the date, by a
// marker byte and a control byte.
constexpr std::size_t kRedMarkerReach = 50;

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

class MxqHeaderReader {
 public:
  explicit MxqHeaderReader(std::string_view data)
      : data_(data), end_(data.size() > kMxqTrailerBytes ? data.size() - kMxqTrailerBytes : 0) {}

  // False when a field runs into the end of the data.
  bool read() {
    at_ = 1;
    std::string_view site;
    if (!field(site, [](char c) { return isControl(c); })) return false;
    copyToField(gameHeader.site, site);
    ++at_;

    std::string_view date;
    const std::size_t dateStart = at_;
    while (at_ < end_ && at_ - dateStart < 16 && data_[at_] != '#' && !isControl(data_[at_])) ++at_;
    if (at_ >= end_) return false;
    date = data_.substr(dateStart, at_ - dateStart);
    if (date.size() > 8 && digitValue(date[8]) < 0) date = date.substr(0, 8);
    copyToField(gameHeader.date, date);
    if (data_[at_] == '#' || isControl(data_[at_])) ++at_;

    for (std::size_t i = at_; i < end_ && i < at_ + kRedMarkerReach; ++i) {
      if (static_cast<unsigned char>(data_[i]) == 0xD6) {
        at_ = i + 1;
        if (at_ < end_ && data_[at_] >= 0x1B && data_[at_] <= 0x1E) ++at_;
        break;
      }
    }
    std::string_view red;
    if (!field(red, [](char c) { return c == '-' || isControl(c); })) return false;
    copyToField(gameHeader.redPlayer, red);
    ++at_;

    std::string_view word;
    if (!field(word, [](char c) { return c == '-' || isControl(c); })) return false;
    ++at_;
    if (word == "Win") {
      gameHeader.result = RedWon;
    } else if (word == "Lose") {
      gameHeader.result = BlackWon;
      if (at_ < end_ && data_[at_] == '-') ++at_;
    } else if (word == "Resign") {
      gameHeader.result = BlackWon;
    } else if (word == "Draw") {
      gameHeader.result = GameDrawn;
    }

    char (*const fields[])[kHeaderTextSize] = {&gameHeader.blackPlayer, &gameHeader.redElo,
                                               &gameHeader.blackElo};
    for (auto* target : fields) {
      std::string_view value;
      if (!field(value, [](char c) { return isControl(c); })) return false;
      copyToField(*target, value);
      ++at_;
    }
    return true;
  }

 private:
  template <typename Stop>
  bool field(std::string_view& value, Stop stop) {
    const std::size_t start = at_;
    while (at_ < end_ && !stop(data_[at_])) ++at_;
    value = data_.substr(start, at_ - start);
    return at_ < end_;
  }

  std::string_view data_;
  std::size_t end_;
  std::size_t at_ = 0;
};

void logFailure(const char* what) {
  std::string log = "Error while loading MXQ game: ";
  log += what;
  appendLogLine(log);
}

MxqReadResult readMoves(std::string_view data) {
  const std::size_t word = data.find("Moves");
  // A file without its move list holds a game of no moves.
  if (word == std::string_view::npos) return MxqReadOk;
  for (std::size_t at = word + kMxqRecordBytes;; at += kMxqRecordBytes) {
    const bool end = at + 3 <= data.size() && data.substr(at, 3) == "End";
    // A record cut by the end of the data is no move.
    if (end || at + 4 > data.size()) return end ? MxqReadOk : MxqReadBadRecord;
    // Files "0".."8" and ranks "A".."J" stand for a..i and 0..9.
    char text[4];
    for (int i = 0; i < 4; ++i) {
      text[i] = static_cast<char>(data[at + i] + (i % 2 == 0 ? 0x31 : -0x11));
    }
    switch (tryReadMove(parseMxqMove(std::string_view(text, 4)))) {
      case ReadMove::Played: break;
      case ReadMove::Unplayable:
        appendLogLine("Error while loading MXQ game\r\n");
        return MxqReadRefusedMove;
      case ReadMove::BreaksTheRules:
        // A game longer than the record is read as far as it fits, not refused.
        if (readGameIsFull()) {
          logRefusedMove("MXQ", std::string_view(text, 4));
          return MxqReadOk;
        }
        return MxqReadBadRecord;
    }
  }
}

}  // namespace

MxqReadResult readMxqData(std::string_view bytes, std::uint32_t full) {
  newGameToRead(full);
  if (bytes.empty()) return MxqReadCutShort;
  if (!isControl(bytes.front())) return MxqReadNotMxq;
  // The fields are padded with zeros, which would end every text early.
  std::string data(bytes);
  for (char& c : data) {
    if (c == '\0') c = ' ';
  }
  MxqReadResult result = MxqReadOk;
  if (!MxqHeaderReader(data).read()) {
    logFailure("the header runs past the data");
    result = MxqReadCutShort;
  } else {
    result = readMoves(data);
  }
  gameLength = gamePly;
  refreshGameBoard();
  return result;
}

MxqReadResult readMxqGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string data;
  switch (readTextFile(path, kMxqBytes, "GBK", data)) {
    case TextReadOk: break;
    case TextReadBadEncoding: return MxqReadBadEncoding;
    default: return MxqReadCannotOpen;
  }
  if (data.empty()) return MxqReadCannotOpen;
  return readMxqData(data, full);
}

}  // namespace cc
