#pragma once
// Internal to platform/: how a Qt file dialog takes a filter and shows its
// file list.
#include <QFileDialog>
#include <QStyledItemDelegate>
#include <string>

// The filter, and the file list in Japanese with its columns fitted to what
// a folder shows.
void ConfigureFileDialog(QFileDialog& dialog, const std::string& filter);

// The file list's sizes and dates in the view's locale, the program's: Qt's
// model writes them in the system's.
class FileListDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // What the cell at index shows.
  QString Text(const QModelIndex& index, const QLocale& locale) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
