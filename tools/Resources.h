#pragma once
// The makers of every resource file, one function per file.
#include <QByteArray>
#include <QImage>

// Board sprites (BoardArt.cpp).
QImage MakePanelPict();
QImage MakeFrameTpPict();
QImage MakeFrameBtPict();
QImage MakeFrameLtPict();
QImage MakeFrameRtPict();
QImage MakeFrameCnPict();
QImage MakeMeshPict();
QImage MakeDummyPanelPict();
QImage MakeDummyPanelMask();

// Other pictures (Pictures.cpp).
QImage MakeBackPict();
QImage MakeOopsPict();
QImage MakeBonusPict();
QImage MakeStartBtnPictN();
QImage MakeStartBtnPictR();
QImage MakeStartBtnPictD();
QImage MakeStartBtnPictM();
QImage MakeIconPict();
QImage MakeTalvimarkPict();
QImage MakeTargetSystemPict();

// Cursors (Cursors.cpp): 32 x 32 ARGB with the text keys "HotSpotX" and "HotSpotY".
QImage MakeButtonCursor();
QImage MakePointCursor();
QImage MakeHappyCursor();
QImage MakeSadCursor();
QImage MakeStartCursor();

// Sounds (Sounds.cpp): complete WAV files, 16-bit PCM mono.
QByteArray MakeSoundVolSnd();
QByteArray MakeSilenceSnd();
QByteArray MakeStartSnd();
QByteArray MakePanelSnd();
QByteArray MakeMoveSnd();
QByteArray MakeFailSnd();
QByteArray MakeCompleteSnd();
QByteArray MakeKnockSnd();
