/*
 * Lists, reads and loads JSON content from a folder. LoadEach gets the sorted list from JsonFiles,
 * reads each file with ReadText and passes the text to the caller's loader, collecting failures
 * instead of stopping at the first.
 */
#include "engine/core/content_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace vantorel {

bool ContentFolder::JsonFiles(const std::string& dir, std::vector<std::filesystem::path>& out,
                              std::string* error) {
    out.clear();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    if (ec) {
        out.clear();
        if (error) *error = dir + ": cannot read the folder (" + ec.message() + ")";
        return false;
    }
    // Directory iteration has no set order, so sorting makes loading repeatable across machines.
    std::sort(out.begin(), out.end());
    return true;
}

bool ContentFolder::ReadText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it still counts as read and gives an
    // empty string.
    text << in.rdbuf();
    if (!in && !in.eof()) return false;
    out = text.str();
    return true;
}

bool ContentFolder::LoadEach(const std::string& dir, const char* logAs, const FileLoader& load,
                             std::vector<std::string>* errors) {
    std::vector<std::filesystem::path> files;
    std::string msg;
    if (!JsonFiles(dir, files, &msg)) {
        if (logAs) Log::Error("{}", msg);
        if (errors) errors->push_back(msg);
        return false;
    }
    bool ok = true;
    for (const auto& f : files) {
        std::string text;
        std::string err;
        if (!ReadText(f, text) || !load(f, text, &err)) {
            // When reading fails, the loader is skipped and err is still empty, so the message is
            // made here.
            if (err.empty()) err = f.string() + ": cannot read the file";
            if (logAs) Log::Error("{} not loaded: {}", logAs, err);
            if (errors) errors->push_back(err);
            ok = false;
        }
    }
    return ok;
}

}  // namespace vantorel
