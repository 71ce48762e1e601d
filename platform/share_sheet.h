#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantorel {

class SystemOpener;

struct ShareRequest {
    std::vector<uint8_t> png;                 // an encoded PNG file
    std::string fileName = "shared_img.png";  // letters, digits, '.', '_' or '-', ending in ".png"
    std::string subject;
    std::string title;
    std::string text;
};

// The phone's share sheet.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // False when the request was refused or the file could not be written or handed on.
    virtual bool Share(const ShareRequest& request) = 0;

  protected:
    // Whether the request carries a PNG file under a plain name; logs why when it does not.
    static bool Acceptable(const ShareRequest& request);
};

// The desktop has no share sheet: the picture is written to the cache folder (replacing any
// earlier file of that name) and handed to the system's opener, which shows it in the user's
// picture viewer, from where it can be sent on. Subject, title and text have nowhere to go.
class DesktopShareSheet : public ShareSheet {
  public:
    DesktopShareSheet(std::string cacheDir, SystemOpener& opener)
        : cacheDir_(std::move(cacheDir)), opener_(opener) {}
    bool Share(const ShareRequest& request) override;
    // The file written by the last Share that got that far.
    const std::string& lastPath() const { return lastPath_; }
    // "file://" and the path with every byte but letters, digits and "/-._~" percent-encoded.
    static std::string FileUrl(const std::string& path);

  private:
    std::string cacheDir_;
    SystemOpener& opener_;
    std::string lastPath_;
};

}  // namespace vantorel
