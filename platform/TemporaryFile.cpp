#include "platform/TemporaryFile.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/FileSystem.h"

namespace tambrell {

namespace {

constexpr int kNameAttempts = 64;
constexpr std::size_t kUniqueLength = 8;

std::string uniquePart() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kUniqueLength] = {};
    // Without randomness the names still differ by time and process; the exclusive create is
    // what keeps the file ours, the name only keeps runs from colliding.
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned long>(std::time(nullptr)) ^
                          static_cast<unsigned long>(getpid()) << 20 ^ ++counter;
        for (std::size_t i = 0; i < kUniqueLength; ++i) {
            random[i] = static_cast<unsigned char>(seed >> (i * 4));
        }
    }
    std::string part(kUniqueLength, 'x');
    for (std::size_t i = 0; i < kUniqueLength; ++i) {
        part[i] = kLetters[random[i] % (sizeof kLetters - 1)];
    }
    return part;
}

}  // namespace

std::string uniqueTemporaryName(const std::string& prefix) {
    return prefix + "-" + uniquePart();
}

std::unique_ptr<TemporaryFile> TemporaryFile::create(const std::string& targetPath,
                                                     const std::string& prefix) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = uniqueTemporaryName(prefix);
        std::unique_ptr<File> file = File::createNew(path);
        if (file == nullptr) {
            if (errno == EEXIST) {
                continue;
            }
            return nullptr;
        }
        if (fileExists(targetPath)) {
            file->takeModeAndOwnerOf(targetPath);
        }
        return std::unique_ptr<TemporaryFile>(new TemporaryFile(std::move(file), path));
    }
    errno = EEXIST;
    return nullptr;
}

TemporaryFile::TemporaryFile(std::unique_ptr<File> file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

TemporaryFile::~TemporaryFile() {
    if (!moved_) {
        file_.reset();
        removeFile(path_);
    }
}

bool TemporaryFile::write(std::string_view bytes) {
    failed_ = failed_ || file_ == nullptr || !file_->write(bytes);
    return !failed_;
}

bool TemporaryFile::writeAllOf(File& source) {
    failed_ = failed_ || file_ == nullptr || !file_->writeAllOf(source);
    return !failed_;
}

bool TemporaryFile::finish() {
    failed_ = failed_ || file_ == nullptr || !file_->flushToDisk();
    file_.reset();
    return !failed_;
}

bool TemporaryFile::moveTo(const std::string& targetPath) {
    moved_ = !failed_ && file_ == nullptr && renameFile(path_, targetPath);
    return moved_;
}

}  // namespace tambrell
