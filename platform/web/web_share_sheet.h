#pragma once

#include "platform/share_sheet.h"

namespace vantorel {

// The browser's share sheet: the Web Share API with the PNG as a file where the browser can
// share files (phones' browsers, in a secure page), else a download of the picture. The browser
// asks the player itself; the answer does not come back to the game.
class WebShareSheet : public ShareSheet {
  public:
    bool Share(const ShareRequest& request) override;
};

}  // namespace vantorel
