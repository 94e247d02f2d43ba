/*
 * Ties the tree of menu items to Qt menu bars, in both directions. MakeMenuBar builds one action
 * per item and keeps weak links to the items; UpdateMenus resets the Enabled flags, lets the event
 * handlers change them, then copies the model onto the live bars. A chosen action goes the other
 * way: its window comes to the front and ChooseMenuItem offers the item to the handlers. A change
 * to an item shows only at the next Sync, and an item appended after the bar was built gets no
 * action.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>

#include "platform/Application.h"
#include "platform/Window.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/MenuImpl.h"
#include "platform/internal/WidgetImpl.h"

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
  // The tree must stay free of cycles, because Find, AddItems and ResetEnabled recurse through it;
  // this test catches only an item appended directly to itself.
  if (item != nullptr && item.get() != this) items_.push_back(std::move(item));
}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[index];
}

namespace {
// Depth first, in menu order.
template <class Match>
std::shared_ptr<MenuItem> Find(const MenuItem& parent, Match match) {
  for (int i = 0; i < parent.Count(); ++i) {
    std::shared_ptr<MenuItem> item = parent.Item(i);
    // An item is tested before its own items, so a submenu's title wins over an entry of the same
    // name inside it. The parent itself is not tested.
    if (match(*item)) return item;
    if (auto found = Find(*item, match)) return found;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<MenuItem> MenuItem::FindItem(const std::string& name) const {
  return Find(*this, [&](const MenuItem& item) { return item.Name == name; });
}

std::shared_ptr<MenuItem> MenuItem::FindItem(const std::string& name, int index) const {
  return Find(*this,
              [&](const MenuItem& item) { return item.Name == name && item.Index == index; });
}

// Without an application object the run ends only when CloseAllWindows returns true.
void QuitMenuItem::Event_Action() {
  if (Application* app = Application::Current()) {
    app->Quit();
  } else if (CloseAllWindows(true)) {
    EndRun();
  }
}

void MenuHandlers::Add(const std::string& name, std::function<bool(int)> handler) {
  // A second handler for the same name replaces the first.
  handlers_[name] = std::move(handler);
}

bool MenuHandlers::Handle(const MenuItem& item) const {
  auto it = handlers_.find(item.Name);
  // The middle test skips an empty std::function, which would throw when called.
  return it != handlers_.end() && it->second && it->second(item.Index);
}

// Gives the key names QKeySequence parses: "Cmd+Option+S" becomes "Ctrl+Alt+S".
QString ShortcutText(const std::string& shortcut) {
  QString text = QString::fromStdString(shortcut);
  text.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
  text.replace(QStringLiteral("Option"), QStringLiteral("Alt"));
  return text;
}

namespace {
// A window's Qt menu bar, tied to its model item by item.
class ModelMenuBar;
// Never destroyed: a bar may go while the process ends.
std::vector<ModelMenuBar*>& liveBars = *new std::vector<ModelMenuBar*>;

class ModelMenuBar final : public QMenuBar {
 public:
  ModelMenuBar(QWidget* parent, Window* window) : QMenuBar(parent), window_(window) {
    setNativeMenuBar(false);  // in the window, above its content
    liveBars.push_back(this);
  }
  // Leaving the list here keeps UpdateMenus from calling Sync on a destroyed bar.
  ~ModelMenuBar() override { liveBars.erase(std::find(liveBars.begin(), liveBars.end(), this)); }

  void AddItems(const MenuItem& parent, QWidget* into) {
    for (int i = 0; i < parent.Count(); ++i) {
      std::shared_ptr<MenuItem> item = parent.Item(i);
      QAction* action = nullptr;
      // Directly on the bar an item becomes a menu even when it has no items; deeper down it needs
      // some.
      if (item->Count() > 0 || into == this) {
        // A menu title or a submenu.
        auto* menu = new QMenu(into);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { Updating(); });
        AddItems(*item, menu);
        action = menu->menuAction();
      } else {
        action = new QAction(into);
        if (item->IsSeparator()) action->setSeparator(true);
        // The action does not keep its item alive; once the item is gone, choosing it does
        // nothing.
        std::weak_ptr<MenuItem> weak = item;
        QObject::connect(action, &QAction::triggered, action, [this, weak] {
          auto chosen = weak.lock();
          if (chosen == nullptr) return;
          // Must come before ChooseMenuItem, which asks for the front window to find the handlers.
          Fronting();
          ChooseMenuItem(chosen);
        });
      }
      // Menus are never a platform's special items here.
      action->setMenuRole(QAction::NoRole);
      into->addAction(action);
      bindings_.push_back({action, item});
    }
  }

  // The model's state on the actions.
  void Sync() {
    for (auto& [action, weak] : bindings_) {
      auto item = weak.lock();
      if (action == nullptr || item == nullptr) continue;
      // A separator is a bare line: its "-" only marks it in the model.
      QString text = item->IsSeparator() ? QString() : QString::fromStdString(item->Text);
      // Qt takes a single & as a mnemonic mark, so "Save & Quit" is passed as "Save && Quit" to
      // show one ampersand.
      text.replace(QStringLiteral("&"), QStringLiteral("&&"));  // no mnemonics
      if (action->text() != text) action->setText(text);
      action->setEnabled(item->Enabled);
      // Checkable only while checked: no empty check box beside every item.
      action->setCheckable(item->Checked);
      action->setChecked(item->Checked);
      const QKeySequence shortcut = QKeySequence::fromString(ShortcutText(item->KeyboardShortcut));
      if (action->shortcut() != shortcut) action->setShortcut(shortcut);
    }
  }

  // The player is at this window's menus: it is the frontmost window.
  void Fronting() {
    if (window_ != nullptr && window_->IsOpen()) BringWindowToFront(window_);
  }
  void Updating() {
    Fronting();
    UpdateMenus();
  }

  Window* window_;

 private:
  std::vector<std::pair<QPointer<QAction>, std::weak_ptr<MenuItem>>> bindings_;
};

// Works on the items below the given one; that item's own flag stays as it is.
void ResetEnabled(MenuItem& item) {
  for (int i = 0; i < item.Count(); ++i) {
    MenuItem& child = *item.Item(i);
    child.Enabled = child.AutoEnable;
    ResetEnabled(child);
  }
}
}  // namespace

QMenuBar* MakeMenuBar(const std::shared_ptr<MenuBar>& model, Window* window, QWidget* parent) {
  auto* bar = new ModelMenuBar(parent, window);
  bar->AddItems(*model, bar);
  bar->Sync();
  return bar;
}

void UpdateMenus() {
  Application* app = Application::Current();
  Window* front = FrontWindow();
  // A set, so a bar shared by the application and the window is reset once.
  std::set<MenuBar*> bars;
  if (app != nullptr && app->MenuBar()) bars.insert(app->MenuBar().get());
  if (front != nullptr && front->MenuBar()) bars.insert(front->MenuBar().get());
  // Both trees are reset before either event runs; a later reset would wipe out what a handler had
  // just enabled.
  for (MenuBar* bar : bars) ResetEnabled(*bar);
  if (app != nullptr) app->Event_EnableMenuItems();
  if (front != nullptr) front->Event_EnableMenuItems();
  for (ModelMenuBar* bar : liveBars) bar->Sync();
}

void ChooseMenuItem(const std::shared_ptr<MenuItem>& item) {
  // The model's flag decides, whatever the action showed at its last Sync.
  if (item == nullptr || !item->Enabled) return;
  Window* front = FrontWindow();
  if (front != nullptr && front->menuHandlers_.Handle(*item)) return;
  Application* app = Application::Current();
  if (app != nullptr && app->menuHandlers_.Handle(*item)) return;
  item->Event_Action();
}
