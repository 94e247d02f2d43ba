/*
 * Builds the finished picture in layers on one new surface: the board's stamp first, then the
 * comment text, then the image, copied straight or shuffled into tiles by BackPicture. The result
 * goes back to the caller, and the working picture is only read.
 */
#include "dialogs/PictureComposition.h"

#include "game/BackPicture.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {
constexpr int CommentLeft = 5;
constexpr int CommentMiddle = 22;
constexpr int CommentWrap = 390;
}  // namespace

std::shared_ptr<Picture> ComposeConvertedPicture(GameField& board,
                                                 const std::shared_ptr<Picture>& working,
                                                 int32_t depth, bool mixed,
                                                 const std::string& comment) {
  auto output = Picture::Create(BackPicture::BackSize, BackPicture::ConvertedHeight, depth);
  if (!output) return nullptr;
  auto g = output->Graphics();
  // The reader finds the stamp's squares and the tiles only on exact pixels.
  g->UseOldRenderer = true;

  board.StampBackPicture(output, mixed ? BackPicture::StampModeMixed : BackPicture::StampModePlain);

  g->ForeColor = RGB(0, 0, 0);
  // DrawString takes a baseline, so half the line height is subtracted and the ascent added:
  // height 16 and ascent 12 give 22 - 8 + 12 = 26.
  g->DrawString(comment, CommentLeft, CommentMiddle - g->TextHeight() / 2 + g->TextAscent(),
                CommentWrap);

  if (mixed) {
    BackPicture::MixTiles(working, output);
  } else {
    g->DrawPicture(working, 0, BackPicture::ImageTop);
  }
  return output;
}
