/*
 * Saves pictures through one shared routine, with each subclass supplying only the format, file
 * type, extension and availability. Constructor stores the creator and then calls Initialize,
 * which must have run before SavePicture or the getters mean anything.
 */
#include "dialogs/PictureSaver.h"

#include <algorithm>

#include "platform/FolderItem.h"
#include "platform/Picture.h"

// While the base is being constructed, Initialize resolves to the empty base version. That is why
// each subclass starts from the protected default constructor and calls Constructor from its own
// body.
PictureSaver::PictureSaver(const std::string& creator) { Constructor(creator); }

void PictureSaver::Constructor(const std::string& creator) {
  ItsMacCreator = creator;
  Initialize();
}

bool PictureSaver::SavePicture(const std::shared_ptr<FolderItem>& file,
                               const std::shared_ptr<Picture>& picture, int32_t quality) {
  if (!file || !picture) return false;
  const int32_t clamped = std::max<int32_t>(std::min<int32_t>(quality, 100), -1);
  // The file's existence says nothing: an old file stays when its
  // replacement cannot be written, and must not be relabelled.
  if (!picture->Save(file, ItsFileFoormat, clamped)) return false;
  file->SetMacType(ItsMacType);
  file->SetMacCreator(ItsMacCreator);
  return true;
}

bool PictureSaver::IsSaveAvail() { return ItsSaveAvail; }

std::string PictureSaver::GetExtention() { return ItsExtension; }

void PictureSaverPNG::Initialize() {
  ItsFileFoormat = Picture::SaveAsPNG;
  ItsMacType = "PNGf";
  ItsExtension = ".png";
  ItsSaveAvail = Picture::IsExportFormatSupported("public.png");
}

void PictureSaverBMP::Initialize() {
  ItsFileFoormat = Picture::SaveAsWindowsBMP;
  ItsMacType = "BMPf";
  ItsExtension = ".bmp";
  ItsSaveAvail = Picture::IsExportFormatSupported("com.microsoft.bmp");
}

void PictureSaverJPEG::Initialize() {
  ItsFileFoormat = Picture::SaveAsJPEG;
  ItsMacType = "JPEG";
  ItsExtension = ".jpeg";
  ItsSaveAvail = Picture::IsExportFormatSupported("public.jpeg");
}
