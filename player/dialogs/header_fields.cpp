/*
 * Converts between the fixed-size GBK fields of a game header and the UTF-8 texts of an editor.
 * The table kHeaderFields ties each control to its header member, so reading, storing and
 * comparing all run over one index. Reading goes through headerTexts, to which headerEditorTexts
 * adds the proposals. Writing goes through headerFieldBytes, which encodes and cuts the text,
 * either into a given header or into the current game's.
 */
#include "player/dialogs/header_fields.h"

#include <cstring>
#include <ctime>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "player/text/cut_text.h"
#include "player/text/translation_rows.h"

namespace zm {

// The order is part of the contract: kDateField points at entry 6, the date, and
// HeaderTexts::fields uses the same indices.
const std::array<HeaderFieldSpec, kHeaderFieldCount> kHeaderFields = {{
    {1019, &cc::GameHeader::redPlayer, 1018, &txtRed, false},
    {1032, &cc::GameHeader::redElo, 1028, &txtRedElo, true},
    {1033, &cc::GameHeader::blackPlayer, 1024, &txtBlack, false},
    {1034, &cc::GameHeader::blackElo, 1029, &txtBlackElo, true},
    {1035, &cc::GameHeader::event, 1025, &txtEvent, false},
    {1036, &cc::GameHeader::site, 1026, &txtSite, false},
    {1037, &cc::GameHeader::date, 1030, &txtDate, false},
    {1038, &cc::GameHeader::round, 1027, &txtRound, true},
    {1043, &cc::GameHeader::author, 1042, &txtAuthor, false},
    {1045, &cc::GameHeader::gameSpeed, 1044, &txtTimeControl, false},
}};

std::string dateText(int day, int month, int year) {
  return std::to_string(day) + "-" + std::to_string(month) + "-" + std::to_string(year);
}

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the clock or the conversion fails, the text is "0-0-0".
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return dateText(0, 0, 0);
  // tm_mon counts from 0 and tm_year from 1900: 13, 5 and 120 give "13-6-2020".
  return dateText(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

namespace {

std::string fieldText(const char (&field)[cc::kHeaderTextSize]) {
  // A field read from a file may lack its terminator: it ends with the field.
  const std::string_view bytes(field, strnlen(field, cc::kHeaderTextSize));
  return toUtf8(bytes, kGameTextCodePage);
}

}  // namespace

HeaderTexts headerTexts(const cc::GameHeader& header, const char* gameComment) {
  HeaderTexts t;
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) t.fields[i] = fieldText(header.*kHeaderFields[i].field);
  t.comment = gameComment != nullptr ? toUtf8(gameComment, kGameTextCodePage) : std::string();
  t.result = header.result;
  return t;
}

HeaderTexts headerEditorTexts(const cc::GameHeader& header, const char* gameComment,
                              std::string_view today) {
  HeaderTexts t = headerTexts(header, gameComment);
  if (t.fields[kDateField].empty()) t.fields[kDateField] = today;
  // The bounds come from kResultChoices, so 4 or -1 in a stored header shows as "*".
  if (t.result < 0 || t.result >= static_cast<int>(kResultChoices.size())) t.result = 0;
  return t;
}

namespace {

std::string headerFieldBytes(std::string_view text) {
  // Encoded before it is cut, because the limit counts GBK bytes and not UTF-8 ones. One byte is
  // left for the terminator. With room for 5 bytes, three two-byte characters would be cut to two.
  const std::string bytes = codePageBytes(text, kGameTextCodePage);
  return std::string(cutOnCharacterBoundary(bytes, cc::kHeaderTextSize - 1, kGameTextCodePage));
}

}  // namespace

void storeHeaderField(std::size_t field, std::string_view text, cc::GameHeader& header) {
  // An index outside the table is ignored and the header stays as it is.
  if (field >= kHeaderFieldCount) return;
  cc::copyHeaderText(header.*kHeaderFields[field].field, headerFieldBytes(text).c_str());
}

void storeGameHeaderField(std::size_t field, std::string_view text) {
  if (field >= kHeaderFieldCount) return;
  cc::setGameHeaderText(kHeaderFields[field].field, headerFieldBytes(text).c_str());
}

void storeGameComment(std::string_view text) {
  const std::string bytes = codePageBytes(text, kGameTextCodePage);
  const std::string cut(cutOnCharacterBoundary(bytes, kGameCommentLimit, kGameTextCodePage));
  // Goes to the current game's comment 0, whichever header the caller is editing.
  cc::setMoveCommentText(0, cut.c_str());
}

cc::GameResult resultOfChoice(int choice) {
  // An index on the list is the result itself, 2 being "0-1"; -1, a list without a selection,
  // gives 0.
  return static_cast<cc::GameResult>(choice >= 0 && choice < static_cast<int>(kResultChoices.size()) ? choice
                                                                                                      : 0);
}

void applyHeaderEditor(const HeaderTexts& stored, const HeaderTexts& edited, cc::GameHeader& header) {
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
    // Unchanged texts are skipped because encoding and cutting them again need not give back the
    // same bytes.
    if (edited.fields[i] != stored.fields[i]) storeHeaderField(i, edited.fields[i], header);
  }
  if (edited.comment != stored.comment) storeGameComment(edited.comment);
  // Written without a comparison, so an unlisted stored result such as 9, shown as "*", becomes 0
  // on OK.
  header.result = resultOfChoice(edited.result);
}

}  // namespace zm
