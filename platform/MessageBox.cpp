#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>

#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/WidgetImpl.h"

namespace {
// Placed over the window in front that the player sees.
class PlacedMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) PlaceOverSeenFront(*this);
  }
};
}  // namespace

void MsgBox(const std::string& text) {
  if (ScopedAlertRecording* recording = ScopedAlertRecording::active_) {
    recording->messages_.push_back(text);
    return;
  }
  if (qApp == nullptr) return;
  PlacedMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text),
                       QMessageBox::Ok, SeenFrontWidget());
  box.setWindowTitle(QString::fromUtf8(ApplicationDisplayName()));
  box.exec();
}
