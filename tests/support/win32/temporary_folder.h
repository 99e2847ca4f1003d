// A folder of its own under the system's temporary folder for a test's
// files, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::u16string& Path() const { return path_; }
    // The path of `name` inside the folder.
    std::u16string PathOf(std::u16string_view name) const;
    // Writes `bytes` into the file `name`; returns its path.
    std::u16string Write(std::u16string_view name, std::string_view bytes) const;

private:
    std::u16string path_;
};
