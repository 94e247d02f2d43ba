#pragma once
// A shown window away from the screen's centre with an opened window in
// front of it that is not seen, as the conversion dialog is while it asks
// for its file; both close at the end.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

class MainBehindUnseen {
 public:
  MainBehindUnseen() {
    main->SetSize(470, 410);
    main->Open();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    MainWidget()->move(avail.x() + avail.width() / 2 - 200, avail.y() + avail.height() / 2 - 180);
    unseen->SetSize(500, 465);
    unseen->SetFrame(Window::FrameModalDialog);
    unseen->SetVisible(false);
    unseen->Open();
  }
  ~MainBehindUnseen() {
    unseen->Close();
    main->Close();
  }
  MainBehindUnseen(const MainBehindUnseen&) = delete;
  MainBehindUnseen& operator=(const MainBehindUnseen&) = delete;

  QWidget* MainWidget() const { return main->impl().widget.get(); }
  QRect MainFrame() const { return MainWidget()->frameGeometry(); }

  std::shared_ptr<Window> main = std::make_shared<Window>();
  std::shared_ptr<Window> unseen = std::make_shared<Window>();
};

// Whether the frame's centre lies on the other's, to a pixel's rounding.
inline bool CentredOver(const QRect& frame, const QRect& over) {
  const QPoint a = frame.topLeft() + QPoint(frame.width() / 2, frame.height() / 2);
  const QPoint b = over.topLeft() + QPoint(over.width() / 2, over.height() / 2);
  return (a - b).manhattanLength() <= 2;
}
