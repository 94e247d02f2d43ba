/*
 * Asks the player for a file with Qt's own dialog and returns the choice as a FolderItem, or
 * nullptr. Both entry points first look for an active ScopedFileDialogAnswers and let it answer;
 * otherwise Ask builds a dialog, configures it and runs it until it closes. ConfigureFileDialog
 * turns the filter's type names into patterns and gives the list's size and date columns to
 * FileListDelegate, which writes them in the locale of the style option.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

#include "platform/FileType.h"
#include "platform/FolderItem.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/FileDialogsImpl.h"
#include "platform/internal/WidgetImpl.h"

namespace {
// The columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Needs the widgets of Qt's own dialog, so it runs after DontUseNativeDialog is set; without them
// it leaves the dialog as it is. The view is the delegate's parent and destroys it, since setting
// a column's delegate hands over no ownership.
void FitFileList(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (view == nullptr || model == nullptr) return;
  auto* delegate = new FileListDelegate(view);
  view->setItemDelegateForColumn(kSizeColumn, delegate);
  view->setItemDelegateForColumn(kDateColumn, delegate);
  // Qt sizes the columns for English sample texts in its own font; they are
  // fitted to the folder once it is listed, and the player may resize them.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
    for (int column : {kSizeColumn, kTypeColumn, kDateColumn}) view->resizeColumnToContents(column);
  });
}
}  // namespace

QString FileListDelegate::Text(const QModelIndex& index, const QLocale& locale) const {
  const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
  if (model != nullptr && index.column() == kDateColumn) {
    return locale.toString(model->lastModified(index), QLocale::ShortFormat);
  }
  // A folder has no size to format, so it falls through to the model's own text, as do the other
  // columns and other kinds of model.
  if (model != nullptr && index.column() == kSizeColumn && !model->isDir(index)) {
    return locale.formattedDataSize(model->size(index));
  }
  return index.data().toString();
}

// The base call fills in the model's text, so it must come before the replacement. Qt measures
// cells through this method too, so the fitted column widths match the text shown.
void FileListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = Text(index, option->locale);
}

void ConfigureFileDialog(QFileDialog& dialog, const std::string& filter) {
  // Qt's own dialog, so the filter works as FilterAccepts says everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList patterns;
  for (const std::string& extension : FilterExtensions(filter)) {
    patterns << QStringLiteral("*") + QString::fromStdString(extension);
  }
  if (!patterns.isEmpty()) dialog.setNameFilter(patterns.join(' '));
  // The extensions come in lower case; without this flag "*.jpg" also matches "A.JPG".
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  FitFileList(dialog);
}

namespace {
std::shared_ptr<FolderItem> Ask(QFileDialog::AcceptMode mode, const std::string& filter,
                                const std::string& defaultName) {
  // Widgets need a QApplication; without one the answer is the same as a cancel.
  if (qApp == nullptr) return nullptr;
  // Over the window in front that is seen, not over one of ours that is
  // not shown yet.
  PlacedOverSeenFront<QFileDialog> dialog(SeenFrontWidget());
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
  // Asked before Ask, so an answer from the list needs no QApplication.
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
