#include "platform/json_lines_writer.h"

// The file side of the writer, the same on every target: opening, appending whole lines, moving a
// full file aside. Who calls it (a writer thread, or the page's thread) is in the other files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace vantorel {

std::string JsonLinesWriter::OldFilePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && dot != 0 && (slash == std::string::npos || (dot > slash + 1));
    if (!hasExtension) return path + ".1";
    return path.substr(0, dot) + ".1" + path.substr(dot);
}

void JsonLinesWriter::Queue(std::string line) {
    if (pending_.size() >= kMaxWaiting) {
        pending_.pop_front();
        ++dropped_;
        ++done_;
    }
    pending_.push_back(std::move(line));
    ++appended_;
}

bool JsonLinesWriter::Open() {
    fd_ = open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct stat st {};
    size_ = fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    char last = '\n';
    if (size_ > 0 && pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n' &&
        !WriteAll("\n", 1))
        return false;
    return true;
}

bool JsonLinesWriter::WriteAll(const char* data, size_t size) {
    size_t off = 0;
    while (off < size) {
        ssize_t n = write(fd_, data + off, size - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A part may be in the file: end it, so the next try starts on a fresh line.
            if (off > 0) [[maybe_unused]]
                ssize_t ignored = write(fd_, "\n", 1);
            close(fd_);
            fd_ = -1;
            return false;
        }
        off += static_cast<size_t>(n);
        size_ += static_cast<size_t>(n);
    }
    return true;
}

bool JsonLinesWriter::WriteBatch(std::deque<std::string>& batch) {
    if (fd_ < 0 && !Open()) return false;
    std::string text;
    for (const std::string& line : batch) {
        text += line;
        text += '\n';
    }
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        // The old file goes aside whole; a failed rename keeps appending rather than losing lines.
        close(fd_);
        fd_ = -1;
        if (rename(path_.c_str(), OldFilePath(path_).c_str()) != 0)
            Log::Warning("Cannot move {} aside at its size limit: {}", path_, std::strerror(errno));
        if (!Open()) return false;
    }
    return WriteAll(text.data(), text.size());
}

}  // namespace vantorel
