// The options sheet's tab of the two opening books: whether each is used,
// its file and the way its moves are chosen.
#pragma once

#include <array>
#include <string>

#include "cc_engine/game/engine_options.h"
#include "player/sheets/property_sheet.h"

namespace zm {

// The controls of one book, and the option its name field is bound to (its
// mode is the book's entry of `bookModes`).
struct BookControls {
  int useBox;
  int nameField;
  int label;
  std::array<int, 3> modeButtons;  // Normal, Tournament, Blitz
  std::string cc::EngineOptions::*name;
};
inline constexpr std::array<BookControls, 2> kBookControls = {{
    {1126, 1124, 1129, {1125, 1127, 1128}, &cc::EngineOptions::book1},
    {1133, 1130, 1131, {1132, 1134, 1135}, &cc::EngineOptions::book2},
}};
// The book mode of each of a book's buttons.
inline constexpr std::array<cc::BookMode, 3> kModeOfButton = {cc::BookNormal, cc::BookTournament, cc::BookBlitz};

class COpeningBookPage : public SheetPage {
 public:
  explicit COpeningBookPage(wxWindow* book);

  void initPage() override;
  bool applyPage() override;

  void showValues(const cc::EngineOptions& options);
  // The engine's options but for the books' modes and names as the controls
  // say; a used book with no mode button on keeps its mode.
  cc::EngineOptions pageOptions() const;

 private:
  void setLabels();
  void enableBook(int book, bool used);
  // Checks the button of `mode` in the book's group; none for a mode without one.
  void showMode(int book, cc::BookMode mode);
  void onUseBox(wxCommandEvent& event);
  void onDefault(wxCommandEvent& event);

  // Each book's hidden fourth button: checking it shows the group with none
  // checked, which a toolkit radio group cannot show otherwise.
  std::array<wxWindow*, 2> noMode_{};
};

}  // namespace zm
