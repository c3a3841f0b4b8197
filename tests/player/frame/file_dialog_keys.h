// A path typed into the toolkit's own file dialog (open, save) as a user
// types it, each key only once the dialog can take it: a loaded machine maps
// and focuses the dialog well after it shows, and takes the typed keys well
// after xdotool has sent them.
#pragma once

#include <functional>
#include <optional>
#include <string>

class wxDialog;

namespace cc::test {
class Steps;
}

namespace zm::test {

// The file dialog titled `title`, of this process or another, is mapped and
// holds the keyboard focus on the X server.
bool fileDialogTakesKeys(const std::string& title);

// The text of the field that holds the focus in this process's file dialog
// (its name field, or the location field that typing a path opens); none
// while the focus is in no text field.
std::optional<std::string> fileDialogField(const wxDialog& dialog);

// Adds to `steps` the path typed into the file dialog that `dialog` gives
// (null while none shows) and Return: the typing begins once the dialog
// takes keys, over the name the field proposes, and is done again (at most
// three times) while the field settles on another text, a completion or a
// lost key; Return goes once the field holds the whole path; the last step
// holds until `done`. A failure tells the texts the field held.
void addFileNameSteps(cc::test::Steps& steps, const std::string& what, std::function<wxDialog*()> dialog,
                      const std::string& path, std::function<bool()> done);

}  // namespace zm::test
