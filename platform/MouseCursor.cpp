/*
 * Turns pictures into Qt cursors and loads numbered cursors from PNG files. GetCursor opens the
 * file as a picture, takes the hot spot from its text keys and keeps the result for later calls;
 * ToQCursor builds the Qt cursor from such a picture. The hot spot is clamped again on conversion,
 * because FromPicture accepts any values.
 */
#include "platform/MouseCursor.h"

#include <QImageReader>
#include <QPixmap>
#include <algorithm>

#include "platform/FolderItem.h"
#include "platform/internal/MouseCursorImpl.h"
#include "platform/Picture.h"
#include "platform/internal/PictureImpl.h"

std::shared_ptr<MouseCursor> MouseCursor::FromPicture(const std::shared_ptr<Picture>& picture,
                                                      int hotX, int hotY) {
  if (!picture) return nullptr;
  return std::make_shared<MouseCursor>(picture, hotX, hotY);
}

QCursor ToQCursor(const MouseCursor& cursor) {
  const std::shared_ptr<Picture>& picture = cursor.Image();
  // Also guards the clamps below: a width of 0 would give them an upper bound of -1, under the
  // lower bound.
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return QCursor(Qt::ArrowCursor);
  // The drawable image carries the mask as alpha: the cursor's shape.
  const QPixmap pixmap = QPixmap::fromImage(DrawableImage(*picture));
  const int hotX = std::clamp(cursor.HotX(), 0, picture->Width() - 1);
  const int hotY = std::clamp(cursor.HotY(), 0, picture->Height() - 1);
  return QCursor(pixmap, hotX, hotY);
}

namespace {
// Text that is not a whole int, such as "7.5" or "", gives 0.
int NumberOrZero(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// The hot spot from the file's text keys, (0, 0) where they are missing.
QPoint HotSpot(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  QString x = reader.text(QStringLiteral("HotSpotX"));
  QString y = reader.text(QStringLiteral("HotSpotY"));
  // Decoding the image is the costly way, so it is taken only when neither key was found.
  if (x.isEmpty() && y.isEmpty()) {
    // Text written after the image data is seen only once the image is read.
    const QImage image = reader.read();
    x = image.text(QStringLiteral("HotSpotX"));
    y = image.text(QStringLiteral("HotSpotY"));
  }
  return QPoint(NumberOrZero(x), NumberOrZero(y));
}
}  // namespace

std::shared_ptr<MouseCursor> ResourceFork::GetCursor(int number) {
  auto cached = cursors_.find(number);
  if (cached != cursors_.end()) return cached->second;

  auto resources = SpecialFolder::Resources();
  if (!resources) return nullptr;
  auto file = resources->Child("cursor" + std::to_string(number) + ".png");
  if (!file || !file->Exists()) return nullptr;
  auto picture = Picture::Open(file);
  if (!picture) return nullptr;

  const QPoint hot = HotSpot(file->NativePath());
  const int hotX = std::clamp(hot.x(), 0, picture->Width() - 1);
  const int hotY = std::clamp(hot.y(), 0, picture->Height() - 1);

  auto cursor = MouseCursor::FromPicture(picture, hotX, hotY);
  // Failures return before this point, so a missing file is looked for again on the next call.
  cursors_[number] = cursor;
  return cursor;
}
