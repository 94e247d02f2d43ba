#pragma once
// The fixed media: one accessor per sound, picture and cursor, named after
// it. Each loads on demand, caches for the whole run and returns the same
// object to every caller, or nullptr when the resource cannot be had.
//
// A sound is looked for once: missing at its first use, it stays nullptr.
// A picture or cursor is looked for on every call until it has loaded.
#include <memory>

class MouseCursor;
class Picture;
class Sound;

// Sounds: "<name>.wav" in the resources folder.
std::shared_ptr<Sound> SoundVolSnd();
std::shared_ptr<Sound> SilenceSnd();
std::shared_ptr<Sound> StartSnd();
std::shared_ptr<Sound> PanelSnd();
std::shared_ptr<Sound> MoveSnd();
std::shared_ptr<Sound> FailSnd();
std::shared_ptr<Sound> CompleteSnd();
std::shared_ptr<Sound> KnockSnd();

// Pictures: "<name>.png" in the resources folder.
std::shared_ptr<Picture> IconPict();
std::shared_ptr<Picture> TalvimarkPict();
std::shared_ptr<Picture> TargetSystemPict();
std::shared_ptr<Picture> BackPict();
std::shared_ptr<Picture> OopsPict();
std::shared_ptr<Picture> PanelPict();  // white transparent
std::shared_ptr<Picture> FrameTpPict();
std::shared_ptr<Picture> FrameBtPict();
std::shared_ptr<Picture> FrameLtPict();
std::shared_ptr<Picture> FrameRtPict();
std::shared_ptr<Picture> FrameCnPict();
std::shared_ptr<Picture> BonusPict();
std::shared_ptr<Picture> StartBtnPictN();  // white transparent
std::shared_ptr<Picture> StartBtnPictR();  // white transparent
std::shared_ptr<Picture> StartBtnPictD();  // white transparent
std::shared_ptr<Picture> StartBtnPictM();
// Masked by DummyPanelMask as it loads (white transparent, black opaque);
// unmasked for good if the mask cannot be had at that moment.
std::shared_ptr<Picture> DummyPanelPict();
std::shared_ptr<Picture> DummyPanelMask();
std::shared_ptr<Picture> MeshPict();

// Cursors: numbers 168 to 172 of the application's resource fork; nullptr
// while there is no application object.
std::shared_ptr<MouseCursor> ButtonCursor();
std::shared_ptr<MouseCursor> PointCursor();
std::shared_ptr<MouseCursor> HappyCursor();
std::shared_ptr<MouseCursor> SadCursor();
std::shared_ptr<MouseCursor> StartCursor();

// For tests, which run many "runs" in one process: while this lives, and
// again once it ends, the catalogue is as at the start of a run, with every
// cache empty and no sound tried yet.
class ScopedFreshResources {
 public:
  ScopedFreshResources();
  ~ScopedFreshResources();
  ScopedFreshResources(const ScopedFreshResources&) = delete;
  ScopedFreshResources& operator=(const ScopedFreshResources&) = delete;
};
