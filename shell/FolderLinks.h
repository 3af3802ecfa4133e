// What windows of a lower folder get from a higher one, handed over once the windows exist: the
// message box draws item icons, the quest scroll dialog reads quest titles.
#pragma once

namespace tolvaren {

class ChooseOneOfSevenDialog;
class MessageBoxWindow;

void linkAcrossFolders(MessageBoxWindow& messageBox, ChooseOneOfSevenDialog& questChoice);

}  // namespace tolvaren
