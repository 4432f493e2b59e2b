#pragma once
// Tells the player on screen that progress is not being kept: once when another running
// game owns the data folder, and once each time saving stops working (the log says why).
#include "game/league/screen_text.h"

// Title, the text when saving fails, the text when the folder is in use, the button.
TextTable savingNoticeTexts();

// Called after every frame of the game; shows what is due in a message box that stays
// over the screens until the player closes it.
struct SavingNotice {
    bool folderInUse = false;  // still to be told
    int failuresTold = 0;      // the store's failures told so far
    void operator()();
};
