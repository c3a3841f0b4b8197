// The engine options sheet: general configuration, opening books, learning,
// piece values and the endgame library, confirmed together.
#pragma once

#include "player/sheets/property_sheet.h"

namespace zm {

class CMemoryAllocPage;
class COpeningBookPage;
class CLearningAllocPage;
class CPiecesValuePage;
class CEGPage;

// Tabs in order.
enum EngineSheetTab : int { kGeneralTab, kOpeningTab, kLearningTab, kPiecesTab, kEndgameTab };

class CEnginePropertySheet : public PropertySheet {
 public:
  explicit CEnginePropertySheet(wxWindow* parent);

  CMemoryAllocPage& generalPage() const { return *general_; }
  COpeningBookPage& openingPage() const { return *opening_; }
  CLearningAllocPage& learningPage() const { return *learning_; }
  CPiecesValuePage& piecesPage() const { return *pieces_; }
  CEGPage& endgamePage() const { return *endgame_; }

 private:
  CMemoryAllocPage* general_;
  COpeningBookPage* opening_;
  CLearningAllocPage* learning_;
  CPiecesValuePage* pieces_;
  CEGPage* endgame_;
};

}  // namespace zm
