#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QShowEvent>

#include "platform/FileType.h"
#include "platform/FolderItem.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/FileDialogsImpl.h"
#include "platform/internal/WidgetImpl.h"

void ConfigureFileDialog(QFileDialog& dialog, const std::string& filter) {
  // Qt's own dialog, so the filter works as FilterAccepts says everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList patterns;
  for (const std::string& extension : FilterExtensions(filter)) {
    patterns << QStringLiteral("*") + QString::fromStdString(extension);
  }
  if (!patterns.isEmpty()) dialog.setNameFilter(patterns.join(' '));
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

namespace {
// Qt's dialog, placed where the player sees the game: over the window in
// front that is seen, not over one of ours that is not shown yet.
class PlacedFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    if (!event->spontaneous()) PlaceOverSeenFront(*this);
  }
};

std::shared_ptr<FolderItem> Ask(QFileDialog::AcceptMode mode, const std::string& filter,
                                const std::string& defaultName) {
  if (qApp == nullptr) return nullptr;
  PlacedFileDialog dialog(SeenFrontWidget());
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  ConfigureFileDialog(dialog, filter);
  if (!defaultName.empty()) dialog.selectFile(QString::fromStdString(defaultName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  return FolderItem::FromPath(dialog.selectedFiles().front().toStdString());
}
}  // namespace

std::shared_ptr<FolderItem> GetOpenFolderItem(const std::string& filter) {
  if (ScopedFileDialogAnswers* seam = ScopedFileDialogAnswers::active_) {
    return seam->take({false, filter, std::string()});
  }
  return Ask(QFileDialog::AcceptOpen, filter, std::string());
}

std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter,
                                              const std::string& defaultName) {
  if (ScopedFileDialogAnswers* seam = ScopedFileDialogAnswers::active_) {
    return seam->take({true, filter, defaultName});
  }
  return Ask(QFileDialog::AcceptSave, filter, defaultName);
}
