#include "components/Resources.h"

#include <string>
#include <vector>

#include "components/Appl.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Sound.h"

namespace {

struct SoundCache {
  bool once = false;
  std::shared_ptr<Sound> permaSound;
};

struct CursorCache {
  std::shared_ptr<MouseCursor> _permacursor;
};

// The sound and cursor caches of the whole run, released when the program
// ends: the sounds, then the cursors, each in catalogue order.
struct ModuleCaches {
  SoundCache SoundVolSnd, SilenceSnd, StartSnd, PanelSnd, MoveSnd, FailSnd, CompleteSnd, KnockSnd;
  CursorCache ButtonCursor, PointCursor, HappyCursor, SadCursor, StartCursor;

  ~ModuleCaches() { Clear(); }

  // Every cache as at the start of a run: empty, and no sound tried yet.
  void Clear() {
    for (SoundCache* cache :
         {&SoundVolSnd, &SilenceSnd, &StartSnd, &PanelSnd, &MoveSnd, &FailSnd, &CompleteSnd, &KnockSnd}) {
      *cache = SoundCache();
    }
    for (CursorCache* cache : {&ButtonCursor, &PointCursor, &HappyCursor, &SadCursor, &StartCursor}) {
      *cache = CursorCache();
    }
  }
};

// Constant-initialised, so an accessor called from anywhere finds it ready.
constinit ModuleCaches caches;

// The pictures' caches, each private to its accessor, listed at the
// accessor's first call so that a fresh start can empty them.
std::vector<std::shared_ptr<Picture>*>& PictureCaches() {
  static std::vector<std::shared_ptr<Picture>*> list;
  return list;
}
bool ListPictureCache(std::shared_ptr<Picture>& cache) {
  PictureCaches().push_back(&cache);
  return true;
}

void EmptyCaches() {
  caches.Clear();
  for (std::shared_ptr<Picture>* cache : PictureCaches()) *cache = nullptr;
}

std::shared_ptr<Sound> LoadSound(SoundCache& cache, const char* name) {
  if (!cache.once) {
    // Marked first: one attempt per run, whatever it finds.
    cache.once = true;
    if (auto folder = SpecialFolder::Resources()) {
      cache.permaSound = folder->Child(std::string(name) + ".wav")->OpenAsSound();
    }
  }
  return cache.permaSound;
}

using Treatment = void (*)(Picture&);

std::shared_ptr<Picture> LoadPicture(std::shared_ptr<Picture>& cache, const char* name, Treatment treat) {
  if (cache) return cache;
  if (auto folder = SpecialFolder::Resources()) {
    cache = folder->Child(std::string(name) + ".png")->OpenAsPicture();
  }
  // Treated once, on the call that loaded it.
  if (cache && treat) treat(*cache);
  return cache;
}

std::shared_ptr<MouseCursor> LoadCursor(CursorCache& cache, int number) {
  if (cache._permacursor) return cache._permacursor;
  if (Appl* app = App()) {
    if (auto fork = app->ResourceFork()) cache._permacursor = fork->GetCursor(number);
  }
  return cache._permacursor;
}

void WhiteTransparent(Picture& picture) { picture.Transparent = 1; }

void MaskFromDummyPanelMask(Picture& picture) {
  auto mask = picture.Mask(true);
  auto source = DummyPanelMask();
  if (mask && source) mask->Graphics()->DrawPicture(source, 0, 0);
}

constexpr Treatment None = nullptr;

}  // namespace

#define PIYOPUKU_SOUND(Name) \
  std::shared_ptr<Sound> Name() { return LoadSound(caches.Name, #Name); }

#define PIYOPUKU_PICTURE(Name, Treat)                                  \
  std::shared_ptr<Picture> Name() {                                    \
    static std::shared_ptr<Picture> cache;                             \
    [[maybe_unused]] static const bool listed = ListPictureCache(cache); \
    return LoadPicture(cache, #Name, Treat);                           \
  }

#define PIYOPUKU_CURSOR(Name, Number) \
  std::shared_ptr<MouseCursor> Name() { return LoadCursor(caches.Name, Number); }

PIYOPUKU_SOUND(SoundVolSnd)
PIYOPUKU_SOUND(SilenceSnd)
PIYOPUKU_SOUND(StartSnd)
PIYOPUKU_SOUND(PanelSnd)
PIYOPUKU_SOUND(MoveSnd)
PIYOPUKU_SOUND(FailSnd)
PIYOPUKU_SOUND(CompleteSnd)
PIYOPUKU_SOUND(KnockSnd)

PIYOPUKU_PICTURE(IconPict, None)
PIYOPUKU_PICTURE(TalvimarkPict, None)
PIYOPUKU_PICTURE(TargetSystemPict, None)
PIYOPUKU_PICTURE(BackPict, None)
PIYOPUKU_PICTURE(OopsPict, None)
PIYOPUKU_PICTURE(PanelPict, WhiteTransparent)
PIYOPUKU_PICTURE(FrameTpPict, None)
PIYOPUKU_PICTURE(FrameBtPict, None)
PIYOPUKU_PICTURE(FrameLtPict, None)
PIYOPUKU_PICTURE(FrameRtPict, None)
PIYOPUKU_PICTURE(FrameCnPict, None)
PIYOPUKU_PICTURE(BonusPict, None)
PIYOPUKU_PICTURE(StartBtnPictN, WhiteTransparent)
PIYOPUKU_PICTURE(StartBtnPictR, WhiteTransparent)
PIYOPUKU_PICTURE(StartBtnPictD, WhiteTransparent)
PIYOPUKU_PICTURE(StartBtnPictM, None)
PIYOPUKU_PICTURE(DummyPanelPict, MaskFromDummyPanelMask)
PIYOPUKU_PICTURE(DummyPanelMask, None)
PIYOPUKU_PICTURE(MeshPict, None)

PIYOPUKU_CURSOR(ButtonCursor, 168)
PIYOPUKU_CURSOR(PointCursor, 169)
PIYOPUKU_CURSOR(HappyCursor, 170)
PIYOPUKU_CURSOR(SadCursor, 171)
PIYOPUKU_CURSOR(StartCursor, 172)

ScopedFreshResources::ScopedFreshResources() { EmptyCaches(); }
ScopedFreshResources::~ScopedFreshResources() { EmptyCaches(); }
