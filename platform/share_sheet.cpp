/*
 * Hands a picture to the user on a desktop. Share checks the bytes and the file name before it
 * touches the disk, writes the picture under a temporary name in the cache folder, renames it to
 * the requested name and passes its file address to the opener. A failed write leaves an earlier
 * picture of that name in place.
 */
#include "platform/share_sheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "platform/system_opener.h"

namespace vantorel {

namespace {

bool IsPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first so that memcmp stays inside the data. A bare signature is refused,
    // and what follows it is not decoded.
    return bytes.size() > sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

// A plain name, written in the cache folder or offered as a download: never a path, never hidden.
bool IsPlainPngName(const std::string& name) {
    // Five is one character plus ".png"; testing it first keeps size() - 4 from wrapping around.
    // The ending must be in small letters.
    if (name.size() < 5 || name.size() > 100 || name[0] == '.' ||
        name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
bool WriteWhole(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// A space, byte 0x20, becomes "%20": the high four bits pick the first digit, the low four the
// second.
std::string DesktopShareSheet::FileUrl(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 0xf]);
        }
    }
    return url;
}

bool ShareSheet::Acceptable(const ShareRequest& request) {
    if (!IsPng(request.png)) {
        Log::Warning("Share refused: the picture is not a PNG file");
        return false;
    }
    if (!IsPlainPngName(request.fileName)) {
        Log::Warning("Share refused: \"{}\" is not a plain .png file name", request.fileName);
        return false;
    }
    return true;
}

bool DesktopShareSheet::Share(const ShareRequest& request) {
    if (!Acceptable(request)) return false;
    std::error_code ec;
    std::filesystem::create_directories(cacheDir_, ec);
    const std::string path = (std::filesystem::path(cacheDir_) / request.fileName).string();
    // Written beside and renamed over, so an opener never sees half a picture.
    std::string temp = path + ".partXXXXXX";
    // mkstemp fills in the X characters in place, so temp then holds the real name. Being in the
    // same folder, the file can be renamed in one step.
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("Cannot write the shared picture in {}: {}", cacheDir_, std::strerror(errno));
        return false;
    }
    bool ok = WriteWhole(fd, request.png.data(), request.png.size());
    // Kept now because close may change errno before the message is written.
    int err = errno;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        Log::Error("Cannot write the shared picture {}: {}", path, std::strerror(err));
        return false;
    }
    // Set before the opener runs, so lastPath() names the file even if opening it fails.
    lastPath_ = path;
    Log::Info("Sharing the picture {}", path);
    return opener_.Open(FileUrl(path));
}

}  // namespace vantorel
