/*
 * Drives the about window as a player would, with keys, clicks and pointer crossings sent to the
 * real window, and checks its layout, how it closes and how its icon picture changes. Each test
 * gets its window from AboutWindow(), which hands back the same one while it is open and a new one
 * once it has closed. The fixture provides the real resources and closes whatever a test leaves
 * open. The tests that send input first make the window active, and the modal one does so from
 * inside the event loop.
 */
#include "app/AboutWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/TargetSystemDisplay.h"
#include "components/Resources.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/TestSeams.h"
#include "tests/platform/RealInput.h"
#include "tests/support/LeftoverWindows.h"
#include "tests/support/OnceFromTheLoop.h"

namespace {

class AboutWindowTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so leftovers goes first and closes the windows while
  // the resources are still in place.
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  ClosesLeftoverWindows leftovers;

  void SetUp() override {
    // Without these two checks a missing picture would go unnoticed, since a null backdrop equals
    // a null picture.
    ASSERT_NE(IconPict(), nullptr);
    ASSERT_NE(TalvimarkPict(), nullptr);
  }
};

TEST_F(AboutWindowTest, LaidOutAsASmallWhiteDialogWithItsFourControls) {
  auto about = AboutWindow();
  EXPECT_TRUE(about->IsOpen());
  EXPECT_EQ(AboutWindow(), about);
  EXPECT_EQ(about->Width(), 200);
  EXPECT_EQ(about->Height(), 80);
  EXPECT_EQ(about->Frame(), Window::FrameModalDialog);
  EXPECT_EQ(about->Placement(), Window::PlacementParent);
  EXPECT_EQ(about->Title(), "ぴよぷくについて");
  EXPECT_TRUE(about->HasBackColor());
  EXPECT_EQ(about->BackColor(), RGB(255, 255, 255));
  EXPECT_FALSE(about->CloseButton() || about->MinimizeButton() || about->MaximizeButton());

  struct Place {
    Control* control;
    const char* name;
    int left, top, width, height, tabIndex;
  };
  const Place places[] = {
      {about->AppName().get(), "AppName", 64, 24, 120, 16, 0},
      {about->AppCopy().get(), "AppCopy", 16, 56, 180, 16, 1},
      {about->AppIcon().get(), "AppIcon", 16, 16, 32, 32, 2},
      {about->TheTargetSystemDisplay().get(), "TheTargetSystemDisplay", 180, 3, 16, 8, 3},
  };
  // Fatal on a mismatch, because the loop below indexes Controls() by the table's size.
  ASSERT_EQ(about->Controls().size(), std::size(places));
  for (size_t i = 0; i < std::size(places); ++i) {
    const Place& p = places[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(about->Controls()[i], p.control);  // made in this order
    EXPECT_EQ(p.control->Name(), p.name);
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
    EXPECT_EQ(p.control->TabIndex(), p.tabIndex);
  }
  EXPECT_EQ(about->AppName()->Text(), "ぴよぷく 11.0.0");
  EXPECT_EQ(about->AppCopy()->Text(), "© 2026 ぴよぷく開発チーム");
  for (const auto& label : {about->AppName(), about->AppCopy()}) {
    EXPECT_EQ(label->TextSize(), 12);
    EXPECT_EQ(label->TextColor(), RGB(0, 0, 0));
    EXPECT_EQ(label->TextAlign(), Label::AlignLeft);
  }
  EXPECT_EQ(about->AppIcon()->Backdrop(), IconPict());
}

TEST_F(AboutWindowTest, AnyKeyOrClickThatReachesItClosesIt) {
  struct Case {
    const char* what;
    std::function<void(Window&)> act;
  };
  // Points are in window coordinates and follow the layout checked above. The icon covers 16 to 47
  // both ways, so (30, 30) hits it, while (100, 45) lies below the title, which ends at 39, and
  // above the notice, which starts at 56.
  const Case cases[] = {
      {"a letter", [](Window& w) { TypeKey(w, 'x'); }},
      {"the space bar", [](Window& w) { TypeKey(w, ' '); }},
      {"a click on the background", [](Window& w) { ClickAt(w, 100, 45); }},
      {"a click on the title", [](Window& w) { ClickAt(w, 80, 30); }},
      {"a click on the rights notice", [](Window& w) { ClickAt(w, 40, 62); }},
      {"a click on the icon", [](Window& w) { ClickAt(w, 30, 30); }},
      {"a click on the badge", [](Window& w) { ClickAt(w, 186, 6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto about = AboutWindow();
    ASSERT_TRUE(MakeActive(*about));
    c.act(*about);
    EXPECT_FALSE(about->IsOpen());
    // A closed window is not reused.
    EXPECT_NE(AboutWindow(), about);
    // Closes the new window that the comparison above has just made, so the next case starts with
    // one of its own.
    AboutWindow()->Close();
  }
}

TEST_F(AboutWindowTest, ShownModallyItReturnsOnceAKeyHasClosedIt) {
  auto about = AboutWindow();
  bool typed = false;
  // Both timers are set before ShowModal, which holds the test until the window closes; only the
  // event loop can act meanwhile.
  OnceTimer press(50, [&] {
    typed = true;
    MakeActive(*about);
    TypeKey(*about, 'q');
    return true;
  });
  // Should the key not close it, the test ends all the same, and fails.
  OnceTimer rescue(3000, [&] {
    about->Close();
    return true;
  });
  about->ShowModal();
  EXPECT_TRUE(typed);
  EXPECT_FALSE(about->IsOpen());
}

TEST_F(AboutWindowTest, TheIconAndTheLogoAlternateUnderThePointer) {
  auto about = AboutWindow();
  ASSERT_TRUE(MakeActive(*about));
  Canvas& icon = *about->AppIcon();
  // Repeated so that a swap working only the first time is caught.
  for (int crossing = 0; crossing < 3; ++crossing) {
    SCOPED_TRACE(crossing);
    PointerEnters(icon);
    EXPECT_EQ(icon.Backdrop(), TalvimarkPict());
    PointerLeaves(icon);
    EXPECT_EQ(icon.Backdrop(), IconPict());
  }
  // The badge does not change.
  PointerEnters(*about->TheTargetSystemDisplay());
  EXPECT_EQ(icon.Backdrop(), IconPict());
}

TEST_F(AboutWindowTest, OpenedAgainItShowsTheIconEvenIfThePointerLeftOverIt) {
  auto about = AboutWindow();
  ASSERT_TRUE(MakeActive(*about));
  PointerEnters(*about->AppIcon());
  // The click lands on the icon with no leave event before it, so this window closes still showing
  // the logo.
  ClickAt(*about, 30, 30);
  ASSERT_FALSE(about->IsOpen());
  auto again = AboutWindow();
  EXPECT_NE(again, about);
  EXPECT_EQ(again->AppIcon()->Backdrop(), IconPict());
}

}  // namespace
