#pragma once
// Draws a picture at a chosen opacity and fades it in or out step by step.
//
// The fader keeps a private 32-bit copy of the picture and sets the copy's
// opacity through the copy's mask, which it rewrites before each drawing
// while a fade is under way. With a shape mask the fade applies only inside
// the shape; outside it the picture stays transparent.
#include <cstdint>
#include <memory>
#include <string>

class Graphics;
class Picture;

class PictureFader {
 public:
  static constexpr int32_t FadeStatusInvisible = 0;
  static constexpr int32_t FadeStatusFading = 1;
  static constexpr int32_t FadeStatusOpaque = 2;

  // 0 or less: no shape, the whole picture fades.
  static constexpr int32_t MaskModeNone = 0;
  // Any positive mode other than MaskModeFromPicture: the shape is every
  // pixel that is not pure white.
  static constexpr int32_t MaskModeNonWhite = 1;
  // The shape is maskPicture (black inside); without one, the whole picture.
  static constexpr int32_t MaskModeFromPicture = 2;

  // fade 1.0 or more starts opaque, 0.0 or less invisible, anything between
  // holds at that opacity until SetFadeRate. The picture is copied here;
  // later changes to it do not show.
  PictureFader(const std::shared_ptr<Picture>& picture, double fade, int32_t maskMode,
               const std::shared_ptr<Picture>& maskPicture);
  virtual ~PictureFader();
  PictureFader(const PictureFader&) = delete;
  PictureFader& operator=(const PictureFader&) = delete;

  // Advances a fade by one step and draws the copy with its top-left corner
  // at (x, y). Draws nothing while invisible.
  virtual void DrawPicture(Graphics& g, int32_t x, int32_t y);
  // Invisible: a positive rate starts a fade-in. Opaque: a negative rate
  // starts a fade-out. Fading: any rate replaces the current one.
  virtual void SetFadeRate(double rate);
  virtual std::string VersionInfo();
  virtual bool IsVisible();
  virtual bool IsOpaque();

 protected:
  std::shared_ptr<Picture> ItsPicture;
  double ItsFadeValue = 0.0;
  int32_t ItsStatus = FadeStatusInvisible;
  double ItsFadeRate = 0.0;
  std::shared_ptr<Picture> ItsOriginalMask;
  std::shared_ptr<class Graphics> ItsMaskGraphics;
  std::shared_ptr<Picture> ItsMaskWork;
  std::shared_ptr<class Graphics> ItsWorkGraphics;

 private:
  // A value that reached an end stops there: opaque at 1, invisible at 0.
  void SettleAtEnds();
};
