#pragma once
// The picture the conversion stores, composed from the dialog's 400 x 400
// working picture: the stamp row, the comment line, then the image.
#include <cstdint>
#include <memory>
#include <string>

class GameField;
class Picture;

// A new 400 x 432 picture of depth bits (32, 16 or 8) with the board's stamp
// for the mode (tile-mixed when mixed), the comment in black from x 5 with
// its first line centred on row 22 and wrapped at 390 pixels, and working
// below row 31, plain or tile-mixed. The image is drawn last, so wrapped
// comment lines reaching row 32 are covered. nullptr when no picture of that
// depth can be made.
std::shared_ptr<Picture> ComposeConvertedPicture(GameField& board,
                                                 const std::shared_ptr<Picture>& working,
                                                 int32_t depth, bool mixed,
                                                 const std::string& comment);
