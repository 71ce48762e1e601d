#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantorel {

// The file chores every content loader shares: listing a folder's JSON files, reading a file
// whole, and loading a whole folder file by file.
class ContentFolder {
  public:
    // Takes one file's text; false (with the reason in *error) when it refuses it.
    using FileLoader =
        std::function<bool(const std::filesystem::path& file, const std::string& text, std::string* error)>;
    // The .json files directly in `dir`, sorted by name, so that content always loads in the same
    // order. False, with "DIR: cannot read the folder (reason)" in *error, when `dir` cannot be
    // listed.
    static bool JsonFiles(const std::string& dir, std::vector<std::filesystem::path>& out,
                          std::string* error);
    // The whole text of the file at `path` (bytes as they are); false when it cannot be read.
    static bool ReadText(const std::filesystem::path& path, std::string& out);
    // Loads every .json file of `dir`, in name order, with `load`. A folder or a file that cannot
    // be read, or a file `load` refuses, adds its message to *errors and, unless `logAs` is null,
    // goes to the log ("<logAs> not loaded: <message>"); the other files still load. True when
    // every file loaded.
    static bool LoadEach(const std::string& dir, const char* logAs, const FileLoader& load,
                         std::vector<std::string>* errors);
};

}  // namespace vantorel
