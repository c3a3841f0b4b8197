// What the game header editor shows and stores, without a window: the texts
// of the header's fields, the proposed date, the result choice and the
// writing back of what the user changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cc_engine/records/game_info/game_header_type.h"
#include "player/text/code_page.h"
#include "player/text/translated_text.h"

namespace zm {

// Game texts are kept in the code page the game readers store them in.
inline constexpr CodePage kGameTextCodePage = CodePage::Gbk;
// The comment on the whole game is limited to this many bytes.
inline constexpr std::size_t kGameCommentLimit = 12288;

struct HeaderFieldSpec {
  int control;
  char (cc::GameHeader::*field)[cc::kHeaderTextSize];
  int labelControl;
  const TranslatedText* label;
  bool digitsOnly;
};

inline constexpr std::size_t kHeaderFieldCount = 10;
extern const std::array<HeaderFieldSpec, kHeaderFieldCount> kHeaderFields;
inline constexpr std::size_t kDateField = 6;  // index of `date` in kHeaderFields

// The result list, in the order of `GameHeader::result`.
inline constexpr std::array<const char*, 4> kResultChoices = {"*", "1-0", "0-1", "\u00bd-\u00bd"};

// Texts in UTF-8, as an editor shows them.
struct HeaderTexts {
  std::array<std::string, kHeaderFieldCount> fields;
  std::string comment;
  int result = 0;
  bool operator==(const HeaderTexts&) const = default;
};

// "13-6-2020": day, month and four-digit year without leading zeros.
std::string dateText(int day, int month, int year);
// Today's local date in that form.
std::string todayText();

// The header and game comment as stored, shown as text.
HeaderTexts headerTexts(const cc::GameHeader& header, const char* gameComment);

// What the editor shows: the stored texts, today's date for an empty date,
// and "*" for a result that is not on the list.
HeaderTexts headerEditorTexts(const cc::GameHeader& header, const char* gameComment,
                              std::string_view today);

// Stores the UTF-8 text of one field (an index of kHeaderFields), cut in
// bytes to the field on a character boundary.
void storeHeaderField(std::size_t field, std::string_view text, cc::GameHeader& header);
// The same into the current game's header.
void storeGameHeaderField(std::size_t field, std::string_view text);
// Stores the UTF-8 comment on the whole game, cut to its limit likewise.
void storeGameComment(std::string_view text);
// The result chosen in a list of kResultChoices; "*" for no choice.
cc::GameResult resultOfChoice(int choice);

// Writes back what the user changed from `stored` (headerTexts of the same
// header): each changed field cut in bytes to its field on a character
// boundary, the comment on the whole game when it changed, and the result.
// Fields left alone keep their bytes as they were.
void applyHeaderEditor(const HeaderTexts& stored, const HeaderTexts& edited, cc::GameHeader& header);

}  // namespace zm
