// The loops a program runs above its main window, each until its user ends
// it: the modal dialogs (its own, and the toolkit's message boxes, file and
// print dialogs, whose loops are the toolkit's own) and the shown menus (a
// window's right-click menu and a toolbar's drop-down, each in a loop of its
// own, a text field's menu, the menu bar's). They can be ended from outside,
// innermost first, as Cancel or Escape ends them, so that what opened each
// carries on as after Cancel.
#pragma once

#include <vector>

#include <wx/modalhook.h>

class wxDialog;
class wxWindow;

namespace zm {

class ModalLoops : public wxModalDialogHook {
 public:
  // Follows the modal dialogs shown from now on, for the life of the object.
  ModalLoops();
  ~ModalLoops() override;
  ModalLoops(const ModalLoops&) = delete;
  ModalLoops& operator=(const ModalLoops&) = delete;

  // Ends the innermost loop above `mainWindow` (which may itself be a modal
  // dialog, or null): a shown menu is cancelled as Escape cancels it, a
  // dialog answered Cancel. The loop returns once the event being handled
  // has been, not at once: the next call finds the loop below it. False when
  // none runs, nor is about to show.
  bool endInnermost(const wxWindow* mainWindow);

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  // Whether `widget` is the window of a dialog that runs our own loop.
  bool ownLoopOf(const void* widget) const;

  std::vector<wxDialog*> dialogs_;  // the modal dialogs shown, innermost last
};

}  // namespace zm
