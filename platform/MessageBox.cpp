/*
 * Shows a text in a modal Qt box, or hands it to an active recording, in which case no box opens
 * and the call returns at once.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/WidgetImpl.h"

void MsgBox(const std::string& text) {
  if (ScopedAlertRecording* recording = ScopedAlertRecording::active_) {
    recording->messages_.push_back(text);
    return;
  }
  // Qt widgets need a QApplication, so without one the text is dropped.
  if (qApp == nullptr) return;
  PlacedOverSeenFront<QMessageBox> box(QMessageBox::NoIcon, QString(),
                                       QString::fromStdString(text), QMessageBox::Ok,
                                       SeenFrontWidget());
  box.setWindowTitle(QString::fromUtf8(ApplicationDisplayName()));
  box.exec();
}
