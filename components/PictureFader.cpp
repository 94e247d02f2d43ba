/*
 * Draws a picture at a changing opacity by rewriting its mask, where black shows a pixel and white
 * hides it. The constructor prepares the picture copy and, for a positive mask mode, a fixed shape
 * and a white overlay. Each DrawPicture call made while fading first moves the fade value by the
 * rate, so the speed depends on the number of draws, not on time. On reaching 0 or 1 the fade
 * stops, and SetFadeRate restarts it only with a rate that leads away from that end.
 */
#include "components/PictureFader.h"

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

PictureFader::PictureFader(const std::shared_ptr<Picture>& picture, double fade, int32_t maskMode,
                           const std::shared_ptr<Picture>& maskPicture) {
  // A nil picture leaves a fader that draws nothing rather than crashing.
  if (picture) ItsPicture = Picture::Create(picture->Width(), picture->Height(), 32);
  if (ItsPicture) {
    const int width = ItsPicture->Width();
    const int height = ItsPicture->Height();
    auto g = ItsPicture->Graphics();
    g->UseOldRenderer = true;
    g->DrawPicture(picture, 0, 0);

    ItsMaskGraphics = ItsPicture->Mask(true)->Graphics();
    ItsMaskGraphics->UseOldRenderer = true;

    // Without a positive mode ItsOriginalMask stays null, and DrawPicture then fades the whole
    // rectangle evenly.
    if (maskMode > 0) {
      ItsOriginalMask = Picture::Create(width, height, 32);
      auto og = ItsOriginalMask->Graphics();
      og->UseOldRenderer = true;
      if (maskMode == MaskModeFromPicture) {
        if (maskPicture) {
          og->DrawPicture(maskPicture, 0, 0);
        } else {
          og->ForeColor = RGB(0, 0, 0);
          og->FillRect(0, 0, width, height);
        }
      } else {
        auto source = ItsPicture->RGBSurface();
        auto shape = ItsOriginalMask->RGBSurface();
        const Color white = RGB(255, 255, 255);
        const Color black = RGB(0, 0, 0);
        for (int y = 0; y < height; ++y) {
          for (int x = 0; x < width; ++x) {
            // Only exact white becomes transparent; a pixel of 254, 255, 255 stays part of the
            // shape.
            shape->SetPixel(x, y, source->Pixel(x, y) == white ? white : black);
          }
        }
      }
      // An all-white picture whose own mask sets how strongly it covers the shape at each fade
      // step.
      ItsMaskWork = Picture::Create(width, height, 32);
      auto wg = ItsMaskWork->Graphics();
      wg->UseOldRenderer = true;
      wg->ForeColor = RGB(255, 255, 255);
      wg->FillRect(0, 0, width, height);
      ItsWorkGraphics = ItsMaskWork->Mask(true)->Graphics();
      ItsWorkGraphics->UseOldRenderer = true;
    }
  }

  ItsStatus = FadeStatusFading;
  ItsFadeValue = fade;
  SettleAtEnds();
  ItsFadeRate = 0.0;
}

PictureFader::~PictureFader() = default;

// Clamps an overshoot and ends the fade: 0.9 with a rate of 0.25 gives 1.15, which becomes 1.0 and
// opaque.
void PictureFader::SettleAtEnds() {
  if (ItsFadeValue >= 1.0) {
    ItsStatus = FadeStatusOpaque;
    ItsFadeValue = 1.0;
  } else if (ItsFadeValue <= 0.0) {
    ItsStatus = FadeStatusInvisible;
    ItsFadeValue = 0.0;
  }
}

void PictureFader::DrawPicture(Graphics& g, int32_t x, int32_t y) {
  if (ItsStatus == FadeStatusInvisible) return;
  if (ItsStatus == FadeStatusFading) {
    // The step comes before drawing, so a value of 0.25 with a rate of 0.25 is first drawn at 0.5.
    ItsFadeValue = ItsFadeValue + ItsFadeRate;
    SettleAtEnds();
    if (ItsPicture) {
      const double v = ItsFadeValue;
      const int width = ItsPicture->Width();
      const int height = ItsPicture->Height();
      if (!ItsOriginalMask) {
        ItsMaskGraphics->ForeColor = HSV(0, 0, 1.0 - v);
        ItsMaskGraphics->FillRect(0, 0, width, height);
      } else {
        // White laid over the shape at opacity 1 - v: a mask pixel of
        // brightness m becomes m * v + (1 - v).
        ItsMaskGraphics->DrawPicture(ItsOriginalMask, 0, 0);
        // The brightness v in the overlay's mask gives the white an opacity of 1 - v: at v = 0.25
        // a black shape pixel becomes 0.75, while a white one stays white.
        ItsWorkGraphics->ForeColor = HSV(0, 0, v);
        ItsWorkGraphics->FillRect(0, 0, width, height);
        ItsMaskGraphics->DrawPicture(ItsMaskWork, 0, 0);
      }
    }
  }
  g.DrawPicture(ItsPicture, x, y);
}

void PictureFader::SetFadeRate(double rate) {
  switch (ItsStatus) {
    case FadeStatusInvisible:
      if (rate > 0.0) {
        ItsStatus = FadeStatusFading;
        ItsFadeRate = rate;
      }
      break;
    case FadeStatusOpaque:
      if (rate < 0.0) {
        ItsStatus = FadeStatusFading;
        ItsFadeRate = rate;
      }
      break;
    default:
      // Mid-fade any rate is taken: 0 holds the current opacity and a changed sign reverses the
      // fade.
      ItsFadeRate = rate;
      break;
  }
}

std::string PictureFader::VersionInfo() { return "2012-11-23,1"; }

bool PictureFader::IsVisible() { return ItsStatus > 0; }

bool PictureFader::IsOpaque() { return ItsStatus == FadeStatusOpaque; }
