/*
 * MsgBox blocks in an event loop of its own, so a timer set beforehand reads the box from inside
 * that loop and presses OK, which lets the call return. What the timer saw is kept in locals and
 * checked afterwards. The last test replaces the box with a recorder and needs no loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/MessageBox.h"
#include "platform/TestSeams.h"
#include "platform/Utilities.h"
#include "tests/platform/LoopSupport.h"
#include "tests/platform/SeenFront.h"

namespace {

TEST(MessageBox, ShowsTheTextModallyUntilOkIsPressed) {
  QString shown, title;
  int buttons = 0;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed assertion leaves only this lambda, not the test.
    ASSERT_NE(box, nullptr);
    shown = box->text();
    title = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  HangGuard guard;
  MsgBox("一時的に“a.png”を背景として使用します。");
  EXPECT_EQ(shown, QString::fromUtf8("一時的に“a.png”を背景として使用します。"));
  EXPECT_EQ(title, QString::fromUtf8("ぴよぷく"));
  EXPECT_EQ(buttons, 1);
}

TEST(MessageBox, OpensCentredOverTheWindowInFrontThatIsSeen) {
  MainBehindUnseen windows;
  QRect shownAt;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownAt = box->frameGeometry();
    box->button(QMessageBox::Ok)->click();
  });
  HangGuard guard;
  MsgBox("一時的に“a.png”を背景として使用します。");
  EXPECT_TRUE(CentredOver(shownAt, windows.MainFrame()));
}

TEST(MessageBox, TheSeamRecordsTextsAndBeepsInsteadAndNests) {
  ScopedAlertRecording outer;
  MsgBox("one");
  Beep();
  {
    // While inner lives it alone records. Once it is gone outer resumes, so "two" and its beeps
    // never reach outer.
    ScopedAlertRecording inner;
    MsgBox("two");
    Beep();
    Beep();
    EXPECT_EQ(inner.Messages(), (std::vector<std::string>{"two"}));
    EXPECT_EQ(inner.Beeps(), 2);
  }
  MsgBox("three");
  EXPECT_EQ(outer.Messages(), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(outer.Beeps(), 1);
}

}  // namespace
