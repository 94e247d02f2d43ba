// make_resources <output-folder>: draws and synthesises every file of resources/.
// The output depends on nothing but this program, so a rerun reproduces the
// committed files byte for byte.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

#include "ArtKit.h"
#include "Resources.h"

namespace {

// Holds a plain function pointer, so a picture is drawn only when the loop in main calls make, not
// when the table is built.
struct PictureFile {
  const char* name;
  QImage (*make)();
};

struct SoundFile {
  const char* name;
  QByteArray (*make)();
};

// A new picture needs just a row here, since main walks the whole table. Names must be unique
// across both tables, because a later file replaces an earlier one of the same name.
const PictureFile kPictures[] = {
    {"IconPict.png", MakeIconPict},
    {"TalvimarkPict.png", MakeTalvimarkPict},
    {"TargetSystemPict.png", MakeTargetSystemPict},
    {"BackPict.png", MakeBackPict},
    {"OopsPict.png", MakeOopsPict},
    {"PanelPict.png", MakePanelPict},
    {"FrameTpPict.png", MakeFrameTpPict},
    {"FrameBtPict.png", MakeFrameBtPict},
    {"FrameLtPict.png", MakeFrameLtPict},
    {"FrameRtPict.png", MakeFrameRtPict},
    {"FrameCnPict.png", MakeFrameCnPict},
    {"BonusPict.png", MakeBonusPict},
    {"StartBtnPictN.png", MakeStartBtnPictN},
    {"StartBtnPictR.png", MakeStartBtnPictR},
    {"StartBtnPictD.png", MakeStartBtnPictD},
    {"StartBtnPictM.png", MakeStartBtnPictM},
    {"DummyPanelPict.png", MakeDummyPanelPict},
    {"DummyPanelMask.png", MakeDummyPanelMask},
    {"MeshPict.png", MakeMeshPict},
    // The cursors, by their resource numbers.
    {"cursor168.png", MakeButtonCursor},
    {"cursor169.png", MakePointCursor},
    {"cursor170.png", MakeHappyCursor},
    {"cursor171.png", MakeSadCursor},
    {"cursor172.png", MakeStartCursor},
};

const SoundFile kSounds[] = {
    {"SoundVolSnd.wav", MakeSoundVolSnd}, {"SilenceSnd.wav", MakeSilenceSnd},
    {"StartSnd.wav", MakeStartSnd},       {"PanelSnd.wav", MakePanelSnd},
    {"MoveSnd.wav", MakeMoveSnd},         {"FailSnd.wav", MakeFailSnd},
    {"CompleteSnd.wav", MakeCompleteSnd}, {"KnockSnd.wav", MakeKnockSnd},
};

// Truncate drops the old contents, so a shorter rerun leaves no stale tail. Empty bytes still
// count as success: 0 written equals size 0.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // QFile buffers writes, so flush is needed to bring out an error such as a full disk while it
  // can still be returned; the destructor's close reports nothing.
  return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_resources <output-folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir dir(folder);
  // Creates the folder itself with any missing parents, and also succeeds if it already exists.
  if (!dir.mkpath(".")) {
    std::fprintf(stderr, "make_resources: cannot create %s\n", argv[1]);
    return 1;
  }
  // A failed file doesn't stop the run: two bad files give two messages and one exit status of 1.
  int failures = 0;
  for (const PictureFile& f : kPictures) {
    if (!art::SavePng(f.make(), dir.filePath(f.name))) {
      std::fprintf(stderr, "make_resources: cannot write %s\n", f.name);
      ++failures;
    }
  }
  for (const SoundFile& f : kSounds) {
    if (!WriteBytes(dir.filePath(f.name), f.make())) {
      std::fprintf(stderr, "make_resources: cannot write %s\n", f.name);
      ++failures;
    }
  }
  // The count itself isn't returned, as 2 would read as the usage error.
  return failures == 0 ? 0 : 1;
}
