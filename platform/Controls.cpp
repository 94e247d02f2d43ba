/*
 * Puts each kind of control over a Qt widget. A constructor makes the widget with Make, wires its
 * signals to the control's Event_ methods and then calls attach, which returns at once when there
 * is no widget and otherwise gives it place, font and visibility. Captions, colours and flags are
 * kept in the control's fields and pushed to the widget, while editable text, check states, rows
 * and the selected tab live in the widget alone and read as empty, off, none or 0 without one.
 * Rectangles and lines have no Qt counterpart here, so their widgets paint from the owning
 * control's fields.
 */
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"

namespace {
QColor ToQColor(Color c) { return QColor(c.Red, c.Green, c.Blue); }
QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The control's widget as the class it was made as; nullptr when there is
// none (no platform, or its window is gone).
template <class W>
W* WidgetOf(const Control& control) {
  // The cast is unchecked: W must be the class given to Make or a base of it, as QAbstractButton
  // is for the buttons and QTreeWidget for ListboxWidget.
  return static_cast<W*>(control.impl().widget.data());
}

// Makes the control's widget, when the platform runs: W's constructor takes
// the parent widget first.
template <class W, class... Args>
W* Make(Control& control, Args&&... args) {
  // Qt widgets cannot be built before the application object. The control then stands without one,
  // and every user of WidgetOf has to expect nullptr.
  if (QCoreApplication::instance() == nullptr) return nullptr;
  // The arguments reach W unchanged: the self-painted widgets get their control and then the
  // parent, Qt's own classes just the parent.
  auto* widget = new W(std::forward<Args>(args)...);
  control.impl().widget = widget;
  return widget;
}

// The caption and the check state of the three kinds of button.
void SetButtonText(Control& control, std::string& caption, const std::string& text) {
  caption = text;
  if (auto* button = WidgetOf<QAbstractButton>(control)) button->setText(ToQString(text));
}

// Without a widget a button counts as unchecked.
bool IsChecked(const Control& control) {
  const auto* button = WidgetOf<QAbstractButton>(control);
  return button != nullptr && button->isChecked();
}

// Decorations take no press: it falls through to the window's background.
void PassPresses(QWidget* widget) {
  if (widget != nullptr) widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Reads the control's fields at each paint, so a setter has only to store its value and call
// update().
class RectangleWidget final : public ControlWidget {
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    (void)event;
    const auto* rectangle = static_cast<const Rectangle*>(owner);
    // Disown in Control.cpp clears owner when the control or its window goes; a paint arriving
    // after that draws nothing.
    if (rectangle == nullptr) return;
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), ToQColor(rectangle->FillColor()));
    // The border stays within the widget: a width of 5 on a widget 20 wide and 3 high gives 3, and
    // a negative width gives 0, no border.
    const int b = std::min({std::max(rectangle->BorderWidth(), 0), w, h});
    if (b == 0) return;
    const QColor bottomRight = ToQColor(rectangle->BottomRightColor());
    const QColor topLeft = ToQColor(rectangle->TopLeftColor());
    // Order decides the shared corners: the top and left bands come last, so the top-right and
    // bottom-left squares take the top-left colour.
    painter.fillRect(0, h - b, w, b, bottomRight);
    painter.fillRect(w - b, 0, b, h, bottomRight);
    painter.fillRect(0, 0, w, b, topLeft);
    painter.fillRect(0, 0, b, h, topLeft);
  }
};

// Draws within the box that Line::place() has sized, so both must hold the pen to the same minimum
// of 1.
class LineWidget final : public ControlWidget {
 public:
  using ControlWidget::ControlWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    (void)event;
    const auto* line = static_cast<const Line*>(owner);
    if (line == nullptr) return;
    QPainter painter(this);
    const QColor color = ToQColor(line->LineColor());
    const int b = std::max(line->BorderWidth(), 1);
    if (line->X1() == line->X2() || line->Y1() == line->Y2()) {
      // The pen swept along a row or a column covers the whole widget.
      painter.fillRect(rect(), color);
      return;
    }
    // Moves the points into widget coordinates, half a pen in from the edge, so that the pen hangs
    // right of and below them. A line from (10, 20) to (14, 26) with b = 2 has a 6 by 8 widget at
    // (10, 20), and its ends land on (1, 1) and (5, 7).
    const QPointF origin(line->Left() - b / 2.0, line->Top() - b / 2.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, b, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(line->X1(), line->Y1()) - origin,
                     QPointF(line->X2(), line->Y2()) - origin);
  }
};

// A tree widget used as a flat list: no header, no expanding, no editing, and the focus frame
// spans the whole row.
class ListboxWidget final : public QTreeWidget {
 public:
  explicit ListboxWidget(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Otherwise the last column would fill the remaining width instead of keeping the one set by
    // SetColumnWidths.
    header()->setStretchLastSection(false);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // A press below the rows leaves none selected.
    if (!indexAt(event->position().toPoint()).isValid()) {
      // Clearing emits itemSelectionChanged, so the control hears of it just as it does of a
      // selected row.
      clearSelection();
      event->accept();
      return;
    }
    QTreeWidget::mousePressEvent(event);
  }
};
}  // namespace

// Rectangle

Rectangle::Rectangle(Window* window) : Control(window) {
  PassPresses(Make<RectangleWidget>(*this, this, ContentOf(window)));
  attach();
}

void Rectangle::SetFillColor(Color color) {
  fill_ = color;
  if (QWidget* w = impl().widget) w->update();
}

void Rectangle::SetBorderWidth(int pixels) {
  border_ = pixels;
  if (QWidget* w = impl().widget) w->update();
}

void Rectangle::SetTopLeftColor(Color color) {
  topLeft_ = color;
  if (QWidget* w = impl().widget) w->update();
}

void Rectangle::SetBottomRightColor(Color color) {
  bottomRight_ = color;
  if (QWidget* w = impl().widget) w->update();
}

// Line

Line::Line(Window* window) : Control(window) {
  PassPresses(Make<LineWidget>(*this, this, ContentOf(window)));
  attach();
  // The points are still all 0 here, so the line starts as a 1 by 1 box at the origin.
  place();
}

void Line::SetPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  place();
}

void Line::SetBorderWidth(int pixels) {
  border_ = pixels;
  // The pen's width is part of the widget's size, so a repaint alone would not do.
  place();
}

void Line::SetLineColor(Color color) {
  color_ = color;
  if (QWidget* w = impl().widget) w->update();
}

// Fits the widget to the box around both points plus the pen, whichever point comes first: (30, 5)
// to (10, 5) with a pen of 3 gives left 10, top 5, width 23, height 3.
void Line::place() {
  const int b = std::max(border_, 1);
  const int left = std::min(x1_, x2_), top = std::min(y1_, y2_);
  SetBounds(left, top, std::abs(x2_ - x1_) + b, std::abs(y2_ - y1_) + b);
  // The box can stay the same while the line changes, as from one diagonal to the other, and an
  // unchanged geometry brings no repaint.
  if (QWidget* w = impl().widget) w->update();
}

// Label

Label::Label(Window* window) : Control(window) {
  if (auto* label = Make<QLabel>(*this, ContentOf(window))) {
    // QLabel would otherwise guess the format and render text that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PassPresses(label);
  }
  attach();
}

void Label::SetText(const std::string& text) {
  text_ = text;
  if (auto* label = WidgetOf<QLabel>(*this)) label->setText(ToQString(text));
}

void Label::SetTextAlign(int align) {
  align_ = align;
  auto* label = WidgetOf<QLabel>(*this);
  if (label == nullptr) return;
  // A value other than the three constants is kept in align_ but shown as left.
  const Qt::Alignment horizontal = align == AlignCenter  ? Qt::AlignHCenter
                                   : align == AlignRight ? Qt::AlignRight
                                                         : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignVCenter);
}

void Label::SetTextColor(Color color) {
  color_ = color;
  auto* label = WidgetOf<QLabel>(*this);
  if (label == nullptr) return;
  // Starts from the label's present palette so that the other colour roles survive.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(palette);
}

// GroupBox

GroupBox::GroupBox(Window* window) : Control(window) {
  // Controls placed in the box are not children of its widget, so they still take their own
  // presses.
  PassPresses(Make<QGroupBox>(*this, ContentOf(window)));
  attach();
}

void GroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (auto* box = WidgetOf<QGroupBox>(*this)) box->setTitle(ToQString(caption));
}

// PushButton

PushButton::PushButton(Window* window) : Control(window) {
  if (auto* button = Make<QPushButton>(*this, ContentOf(window))) {
    // The window presses its default and cancel buttons itself.
    button->setAutoDefault(false);
    // Event_Action is virtual, so a click reaches the override of a derived button. The button is
    // also the connection's context, which ends it with the widget.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Event_Action(); });
  }
  attach();
}

void PushButton::SetCaption(const std::string& caption) { SetButtonText(*this, caption_, caption); }

void PushButton::SetDefault(bool on) {
  default_ = on;
  if (auto* button = WidgetOf<QPushButton>(*this)) button->setDefault(on);
}

// Qt has no such property on a button; the flag is just kept for whoever asks Cancel().
void PushButton::SetCancel(bool on) { cancel_ = on; }

// With a widget, Action comes by way of the clicked signal, so Event_Action must not be called
// here as well. Without one the enabled flag is checked by hand.
void PushButton::Push() {
  if (auto* button = WidgetOf<QPushButton>(*this)) {
    button->click();  // nothing while disabled
  } else if (Enabled()) {
    Event_Action();
  }
}

// TextField

TextField::TextField(Window* window) : Control(window) {
  Make<QLineEdit>(*this, ContentOf(window));
  attach();
}

// The widget is the only store of the text: without one, SetText is lost and this returns an empty
// string.
std::string TextField::Text() const {
  const auto* edit = WidgetOf<QLineEdit>(*this);
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

void TextField::SetText(const std::string& text) {
  if (auto* edit = WidgetOf<QLineEdit>(*this)) edit->setText(ToQString(text));
}

// CheckBox

CheckBox::CheckBox(Window* window) : Control(window) {
  if (auto* box = Make<QCheckBox>(*this, ContentOf(window))) {
    // toggled reports real changes of state, from code too, where clicked would miss SetValue.
    // Setting the state the box already has raises nothing.
    QObject::connect(box, &QCheckBox::toggled, box, [this] { Event_Action(); });
  }
  attach();
}

void CheckBox::SetCaption(const std::string& caption) { SetButtonText(*this, caption_, caption); }

bool CheckBox::Value() const { return IsChecked(*this); }

void CheckBox::SetValue(bool on) {
  if (auto* box = WidgetOf<QCheckBox>(*this)) box->setChecked(on);
}

// RadioButton

RadioButton::RadioButton(Window* window) : Control(window) {
  if (auto* button = Make<QRadioButton>(*this, ContentOf(window))) {
    // Qt would group every radio button of the window; the groups are the
    // control arrays instead.
    button->setAutoExclusive(false);
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool on) {
      // Selecting one button also toggles the former one off; without this test both would raise
      // Action.
      if (on) Event_Action();
    });
  }
  attach();
  // The name is not set yet, so the button first shares a group with the window's other unnamed
  // radio buttons; SetName moves it.
  joinGroup();
}

// Leaves the group while the widget still exists; ~Control deletes it afterwards.
RadioButton::~RadioButton() { leaveGroup(); }

void RadioButton::SetCaption(const std::string& caption) { SetButtonText(*this, caption_, caption); }

bool RadioButton::Value() const { return IsChecked(*this); }

void RadioButton::SetValue(bool on) {
  auto* button = WidgetOf<QRadioButton>(*this);
  if (button == nullptr) return;
  QButtonGroup* group = button->group();
  // An exclusive group keeps its selected button selected.
  if (!on && group != nullptr) group->setExclusive(false);
  button->setChecked(on);
  // Exclusive again, or the next selection would leave two buttons on. The group now has none
  // selected, and no Action was raised.
  if (!on && group != nullptr) group->setExclusive(true);
}

void RadioButton::SetName(const std::string& name) {
  leaveGroup();
  Control::SetName(name);
  // The group is looked up by Name(), so this has to follow the rename.
  joinGroup();
}

void RadioButton::joinGroup() {
  auto* button = WidgetOf<QRadioButton>(*this);
  Window* window = ParentWindow();
  if (button == nullptr || window == nullptr) return;
  // A reference into the window's table: the first button of a name makes the entry, and the
  // assignment below fills it for the later ones. The content widget owns the group.
  QPointer<QButtonGroup>& group = window->impl().radioGroups[Name()];
  if (group == nullptr) {
    group = new QButtonGroup(window->impl().content);
    group->setExclusive(true);
  }
  group->addButton(button);
}

void RadioButton::leaveGroup() {
  auto* button = WidgetOf<QRadioButton>(*this);
  if (button != nullptr && button->group() != nullptr) button->group()->removeButton(button);
}

// Listbox

Listbox::Listbox(Window* window) : Control(window) {
  if (auto* list = Make<ListboxWidget>(*this, ContentOf(window))) {
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list,
                     [this] { selectionMaybeChanged(); });
  }
  attach();
}

void Listbox::SetColumnCount(int count) {
  columns_ = std::max(count, 1);
  if (auto* list = WidgetOf<QTreeWidget>(*this)) list->setColumnCount(columns_);
  // Widths beyond the old column count were skipped, so they are applied again: "300,85" set with
  // one column uses just 300, and a count of 2 then brings in 85.
  SetColumnWidths(widths_);
}

void Listbox::SetColumnWidths(const std::string& widths) {
  widths_ = widths;
  auto* list = WidgetOf<QTreeWidget>(*this);
  if (list == nullptr) return;
  const QStringList parts = ToQString(widths).split(',');
  // Parts beyond the columns are ignored, and a part that is no number or is negative leaves its
  // column's width alone: "300,x,85" sets columns 0 and 2.
  for (int column = 0; column < columns_ && column < parts.size(); ++column) {
    bool ok = false;
    const int width = parts[column].trimmed().toInt(&ok);
    if (ok && width >= 0) list->setColumnWidth(column, width);
  }
}

void Listbox::AddRow(const std::string& text) {
  auto* list = WidgetOf<QTreeWidget>(*this);
  if (list == nullptr) return;
  // Constructing the item with the list as parent appends it, so its row is the count less one.
  auto* item = new QTreeWidgetItem(list, QStringList{ToQString(text)});
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  lastIndex_ = list->topLevelItemCount() - 1;
}

void Listbox::DeleteAllRows() {
  if (auto* list = WidgetOf<QTreeWidget>(*this)) list->clear();
  lastIndex_ = -1;
  // Raises Change if a row was selected and clear() has not already led to it; selected_ prevents
  // a second one.
  selectionMaybeChanged();
}

int Listbox::ListCount() const {
  const auto* list = WidgetOf<QTreeWidget>(*this);
  return list != nullptr ? list->topLevelItemCount() : 0;
}

std::string Listbox::Cell(int row, int column) const {
  const auto* list = WidgetOf<QTreeWidget>(*this);
  // Columns are checked against columns_ here; for a row out of range topLevelItem returns
  // nullptr.
  if (list == nullptr || column < 0 || column >= columns_) return std::string();
  const QTreeWidgetItem* item = list->topLevelItem(row);
  return item != nullptr ? item->text(column).toStdString() : std::string();
}

void Listbox::SetCell(int row, int column, const std::string& text) {
  auto* list = WidgetOf<QTreeWidget>(*this);
  if (list == nullptr || column < 0 || column >= columns_) return;
  if (QTreeWidgetItem* item = list->topLevelItem(row)) item->setText(column, ToQString(text));
}

int Listbox::ListIndex() const {
  const auto* list = WidgetOf<QTreeWidget>(*this);
  if (list == nullptr) return -1;
  // Asks for the selection and not the current item, which can remain after the selection is
  // cleared. Single selection makes the first entry the only one.
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

void Listbox::SetListIndex(int row) {
  auto* list = WidgetOf<QTreeWidget>(*this);
  if (list == nullptr) return;
  // A row past the end finds no item and clears the selection just as -1 does.
  if (QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr) {
    list->setCurrentItem(item);
  } else {
    list->clearSelection();
  }
  // Usually the widget's signal has already reported the change, and this call finds nothing new.
  selectionMaybeChanged();
}

// With no selection the row is -1, for which Cell returns an empty string.
std::string Listbox::Text() const { return Cell(ListIndex(), 0); }

// Every path that may move the selection ends here, and selected_ holds the row last reported, so
// several calls for one move raise Change once. It is updated before the event, so a handler that
// calls SetListIndex compares against the right row.
void Listbox::selectionMaybeChanged() {
  const int now = ListIndex();
  if (now == selected_) return;
  selected_ = now;
  Event_Change();
}

// TabPanel

TabPanel::TabPanel(Window* window) : Control(window) {
  if (auto* tabs = Make<QTabWidget>(*this, ContentOf(window))) {
    // The tab's controls follow the selection.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] { updateShown(); });
  }
  attach();
}

// Replaces all tabs, so the selection starts over at the first. A definition without "\r" makes a
// single tab, even when it is empty.
void TabPanel::SetTabDefinition(const std::string& definition) {
  definition_ = definition;
  auto* tabs = WidgetOf<QTabWidget>(*this);
  if (tabs == nullptr) return;
  while (tabs->count() > 0) {
    QWidget* page = tabs->widget(0);
    tabs->removeTab(0);
    // removeTab only takes the page out of the panel and does not delete it.
    delete page;
  }
  // The tab's controls lie over the pages, which stay empty.
  for (const QString& title : ToQString(definition).split('\r')) tabs->addTab(new QWidget, title);
}

// Is -1 while the panel has no tabs, so controls assigned to a numbered tab stay hidden until tabs
// are defined.
int TabPanel::Value() const {
  const auto* tabs = WidgetOf<QTabWidget>(*this);
  return tabs != nullptr ? tabs->currentIndex() : 0;
}

void TabPanel::SetValue(int tab) {
  if (auto* tabs = WidgetOf<QTabWidget>(*this)) tabs->setCurrentIndex(tab);
}

bool TabPanel::ShowsTab(int tabPanelIndex) const {
  // Value counts from 0 and tabPanelIndex from 1: with Value 1, controls of tab 2 show. An index
  // of 0 or less shows on every tab.
  return tabPanelIndex <= 0 || tabPanelIndex == Value() + 1;
}

// TextArea

TextArea::TextArea(Window* window) : Control(window) {
  if (auto* edit = Make<QPlainTextEdit>(*this, ContentOf(window))) {
    // Tab moves on to the next control instead of typing a tab character.
    edit->setTabChangesFocus(true);
  }
  attach();
  // Pushes the fields' initial values to the widget, whose own defaults differ: a vertical bar as
  // needed, for one.
  SetScrollbarVertical(vertical_);
  SetScrollbarHorizontal(horizontal_);
  applyColors();
}

std::string TextArea::Text() const {
  const auto* edit = WidgetOf<QPlainTextEdit>(*this);
  return edit != nullptr ? edit->toPlainText().toStdString() : std::string();
}

void TextArea::SetText(const std::string& text) {
  if (auto* edit = WidgetOf<QPlainTextEdit>(*this)) edit->setPlainText(ToQString(text));
}

void TextArea::SetReadOnly(bool on) {
  readOnly_ = on;
  // Stops typing only; SetText still replaces the text.
  if (auto* edit = WidgetOf<QPlainTextEdit>(*this)) edit->setReadOnly(on);
}

void TextArea::SetScrollbarVertical(bool on) {
  vertical_ = on;
  if (auto* edit = WidgetOf<QPlainTextEdit>(*this)) {
    edit->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }
}

void TextArea::SetScrollbarHorizontal(bool on) {
  horizontal_ = on;
  auto* edit = WidgetOf<QPlainTextEdit>(*this);
  if (edit == nullptr) return;
  edit->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Without a horizontal bar, long lines wrap.
  edit->setLineWrapMode(on ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextArea::SetBackColor(Color color) {
  back_ = color;
  applyColors();
}

void TextArea::SetTextColor(Color color) {
  color_ = color;
  applyColors();
}

// Sets both colours on a copy of the present palette, leaving its other roles as they are.
void TextArea::applyColors() {
  auto* edit = WidgetOf<QPlainTextEdit>(*this);
  if (edit == nullptr) return;
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(back_));
  palette.setColor(QPalette::Text, ToQColor(color_));
  edit->setPalette(palette);
}
