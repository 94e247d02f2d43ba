#pragma once
// The application object's state, reached from everywhere through App().
//
// The object is made by the start-up sequence in app/, whose class derives
// from this one and handles the application's events and menu commands. The
// state lives here so that the components and the game, which sit below
// app/, can reach the settings store, the sound player and the pending
// document without depending on it.
#include <memory>

#include "platform/Application.h"

class ApplPreferences;
class FolderItem;
class SoundPlayer;

class Appl : public Application {
 public:
  Appl();
  ~Appl() override;

  // The settings store, made and read when the application opens, written
  // when it closes.
  std::shared_ptr<ApplPreferences> ItsPrefs;
  // A picture file named on the command line or dropped on a window that the
  // board has not yet taken over as its background; nullptr when none is pending.
  std::shared_ptr<FolderItem> ItsRequestedFile;
  // The one sound output.
  std::shared_ptr<SoundPlayer> ItsSoundPlayer;

  // Menu handlers of the application object; true when handled.
  virtual bool _AppleAbout_Action() { return false; }
  virtual bool _HelpApp_Action() { return false; }
  virtual bool _GameMenuSoundVol_Action(int index) { (void)index; return false; }

  // Does nothing: everything is set up in Event_Open.
  virtual void Constructor() {}
};

// The one application object registered with the platform; nullptr before
// the start-up sequence has registered it.
Appl* App();

// Positions of the settings string, 1-based bytes.
namespace SettingsPosition {
constexpr int Volume = 1;              // volume step letter, 1 byte
constexpr int TestLevel = 2;           // look-ahead judgement "1" on, 1 byte
constexpr int UnusedFirst = 3;         // 3 to 10 not used
constexpr int UnusedLast = 10;
constexpr int BackPictureName = 11;    // 11 to the end: background picture name
}  // namespace SettingsPosition

// The defaults, applied in two steps: the application's Open pads with the
// first so the volume can be restored, the main window's Open with the second.
inline constexpr const char* SettingsDefaultsAtOpen = "1";
inline constexpr const char* SettingsDefaults = "1100000000";
