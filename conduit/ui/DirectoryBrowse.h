#pragma once

#include <string>
#include <string_view>

namespace tambrell {

// Lets the user choose a folder. Every picker of the program opens at the folder last chosen in
// any of them, unless its caller sets another.
class DirectoryBrowse {
public:
    // An empty title shows "Select Directory". A non-empty initial folder is set as with
    // setInitialFolder.
    DirectoryBrowse(std::string_view title, std::string_view initialFolder, bool onlyIfEmpty);
    virtual ~DirectoryBrowse() = default;

    void setTitle(std::string_view title);
    // With `onlyIfEmpty`, the folder is taken only while no picker has one yet.
    static void setInitialFolder(std::string_view folder, bool onlyIfEmpty);
    [[nodiscard]] static const std::string& initialFolder();

    // True when the user chose a folder; Cancel changes nothing.
    bool Browse();
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string title_;
    std::string path_;
};

}  // namespace tambrell
