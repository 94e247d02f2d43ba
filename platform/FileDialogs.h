#pragma once
// The open-file and save-file dialogs, modal, centred over the window in
// front that the player sees (see Window::Placement). A filter names file
// types (FileType.h) separated by ";"; the dialog lists the files that
// FilterAccepts. Under the test seam (ScopedFileDialogAnswers) they answer
// from a list instead of asking.
#include <memory>
#include <string>

class FolderItem;

// The chosen file, or nullptr when the player cancels.
std::shared_ptr<FolderItem> GetOpenFolderItem(const std::string& filter);
// The file to write, offered under defaultName (the dialog asks before
// replacing an existing file), or nullptr when the player cancels.
std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter,
                                              const std::string& defaultName);
