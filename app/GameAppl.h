#pragma once
// The game's application object: Appl's state (components/Appl.h) with the
// application's events and menu handlers. The start-up sequence makes the
// one object; everything else reaches it through App().
#include <memory>

#include "components/Appl.h"

class FolderItem;

class GameAppl : public Appl {
 public:
  // Writes the settings: the only place they are written.
  void Event_Close() override;
  // Makes and reads the settings store, makes the sound player and
  // restores the volume.
  void Event_Open() override;
  // Parks a picture opened from outside as the next games' background, for
  // this run only, while the board is ready or warming up.
  void Event_OpenDocument(const std::shared_ptr<FolderItem>& item) override;
  // The volume items: the current one checked (and left disabled), the
  // other nine enabled.
  void Event_EnableMenuItems() override;
  bool _AppleAbout_Action() override;
  bool _HelpApp_Action() override;
  // Sets the volume step (0 to 9), plays the sample at once and stores the
  // step's letter.
  bool _GameMenuSoundVol_Action(int index) override;
};
