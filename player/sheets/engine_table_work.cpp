#include "cc_engine/game/search_view.h"
#include "player/sheets/engine_table_work.h"

#include <deque>
#include <utility>

#include <wx/app.h>


namespace zm {

namespace {

std::deque<std::function<void()>>& waiting() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// Idle time can come inside the search's pump too; the state tells them apart.
void onIdle(wxIdleEvent& event) {
  runWaitingTableWork();
  event.Skip();
}

void watchIdleTime() {
  static bool bound = false;
  if (bound || wxTheApp == nullptr) return;
  wxTheApp->Bind(wxEVT_IDLE, &onIdle);
  bound = true;
}

}  // namespace

void afterSearchUnwound(std::function<void()> work) {
  if (cc::searchView().state == cc::StateIdle && waiting().empty()) {
    work();
    return;
  }
  waiting().push_back(std::move(work));
  watchIdleTime();
}

bool runWaitingTableWork() {
  bool ran = false;
  // A piece of work may start a search of its own; the rest then waits again.
  while (cc::searchView().state == cc::StateIdle && !waiting().empty()) {
    std::function<void()> work = std::move(waiting().front());
    waiting().pop_front();
    work();
    ran = true;
  }
  return ran;
}

bool tableWorkWaiting() { return !waiting().empty(); }

}  // namespace zm
