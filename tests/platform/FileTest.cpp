/*
 * Tests File against the C library's fopen mode rules, then against reads, copies and appends on
 * real files, and against the ShareMode sharing rules, each case in a fresh TempDir. Sharing cases
 * try the second open both in this process and in a forked child, so a refusal must hold within
 * one process and across processes alike. Fault injection from FileFaults makes one writeAllOf
 * fail on purpose. Most cases check the bytes left on disk with readBytes as well as the return
 * values.
 */
#include "platform/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFiles.h"
#include "platform/FileFaults.h"

namespace tambrell {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Ten bytes, so a two-byte write at offset 0 leaves eight of them in place and an append lands at
// offset 10.
constexpr std::string_view kOriginal = "0123456789";

// One row of the mode table: valid says File::open accepts the mode, createsMissing that opening a
// path that does not exist creates it, truncates that an existing file is emptied, and reads that
// readAll succeeds.
struct ModeCase {
    std::string_view mode;
    bool valid;
    bool createsMissing;
    bool truncates;
    bool reads;
    // What the file holds after writing "AB" right after the open; empty when writing fails.
    std::string_view afterWrite;
};

TEST(FileTest, ModesAllowWhatTheCLibraryAllows) {
    const ModeCase cases[] = {
        {"r", true, false, false, true, ""},
        {"rb", true, false, false, true, ""},
        {"r+", true, false, false, true, "AB23456789"},
        {"rb+", true, false, false, true, "AB23456789"},
        {"r+b", true, false, false, true, "AB23456789"},
        {"w", true, true, true, false, "AB"},
        {"wb", true, true, true, false, "AB"},
        {"w+", true, true, true, true, "AB"},
        {"wb+", true, true, true, true, "AB"},
        {"w+b", true, true, true, true, "AB"},
        {"a", true, true, false, false, "0123456789AB"},
        {"ab", true, true, false, false, "0123456789AB"},
        {"a+", true, true, false, true, "0123456789AB"},
        {"ab+", true, true, false, true, "0123456789AB"},
        {"a+b", true, true, false, true, "0123456789AB"},
        {"", false, false, false, false, ""},
        {"b", false, false, false, false, ""},
        {"+", false, false, false, false, ""},
        {"x", false, false, false, false, ""},
        {"R", false, false, false, false, ""},
        {"rw", false, false, false, false, ""},
        {"rt", false, false, false, false, ""},
        {"wx", false, false, false, false, ""},
        {"r++", false, false, false, false, ""},
        {"rbb", false, false, false, false, ""},
        {"rb+b", false, false, false, false, ""},
        {"w+b+", false, false, false, false, ""},
    };
    for (const ModeCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "mode \"" << row.mode << "\"");
        // A fresh folder per row, so a file created under one mode never exists for the next.
        TempDir dir;
        const std::string missing = dir.file("missing.db");
        // Opening a missing path succeeds exactly for the w and a modes, and the file then exists;
        // r modes and invalid modes fail and create nothing.
        EXPECT_EQ(File::open(missing, row.mode) != nullptr, row.createsMissing);
        EXPECT_EQ(access(missing.c_str(), F_OK) == 0, row.createsMissing);

        const std::string existing = dir.file("existing.db");
        writeBytes(existing, kOriginal);
        {
            // The block destroys the File before the bytes on disk are read back at the end of the
            // row.
            const std::unique_ptr<File> file = File::open(existing, row.mode);
            ASSERT_EQ(file != nullptr, row.valid);
            if (!row.valid) {
                EXPECT_EQ(readBytes(existing), kOriginal);
                // An invalid mode must leave the file untouched; continue skips the checks that
                // need an open File.
                continue;
            }
            // Truncating modes report size 0 right after the open, the others the ten original
            // bytes.
            EXPECT_EQ(file->size(), row.truncates ? 0u : kOriginal.size());
            if (row.reads) {
                std::string contents;
                ASSERT_TRUE(file->readAll(contents));
                // readAll runs before the write below, yet an r+ write still lands at offset 0,
                // because reading does not move the write position.
                EXPECT_EQ(contents, row.truncates ? "" : kOriginal);
            }
            // write succeeds exactly where afterWrite is non-empty: r fails, r+ overwrites from
            // the start (AB23456789), w writes into the emptied file (AB), a appends
            // (0123456789AB).
            EXPECT_EQ(file->write("AB"), !row.afterWrite.empty());
        }
        // Where writing failed the file must still hold exactly kOriginal.
        EXPECT_EQ(readBytes(existing), row.afterWrite.empty() ? kOriginal : row.afterWrite);
    }
}

TEST(FileTest, OpeningADirectoryFails) {
    TempDir dir;
    // A directory is refused for reading and for reading and writing alike, though the path
    // exists.
    EXPECT_EQ(File::open(dir.path(), "rb"), nullptr);
    EXPECT_EQ(File::open(dir.path(), "rb+"), nullptr);
}

TEST(FileTest, CreatedFilesGetTheDefaultPermissionsLessTheUmask) {
    TempDir dir;
    // With umask 002 only the others' write bit is removed: 0666 & ~002 = 0664.
    const mode_t previous = umask(002);
    const bool opened = File::open(dir.file("new.db"), "wb") != nullptr;
    // The old mask is restored before any assertion, so a failed assertion cannot leave 002 in
    // force for later tests.
    umask(previous);
    ASSERT_TRUE(opened);
    struct stat status {};
    ASSERT_EQ(stat(dir.file("new.db").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0664u);
}

// Larger than one read of the kernel's, and no two neighbouring bytes alike.
std::string largeContents() {
    // Byte i is i * 7 mod 251, so neighbours always differ by 7 mod 251, which is never 0.
    std::string large(300000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 7 % 251);
    }
    return large;
}

TEST(FileTest, ReadAllReadsTheWholeFileFromItsStart) {
    TempDir dir;
    const std::string large = largeContents();
    writeBytes(dir.file("large.db"), large);
    const std::unique_ptr<File> file = File::open(dir.file("large.db"), "rb+");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->write("XY"));
    // The flush comes before readAll, which must then return XY in place of the first two bytes.
    ASSERT_TRUE(file->flushToDisk());

    std::string contents;
    ASSERT_TRUE(file->readAll(contents));
    EXPECT_EQ(contents, "XY" + large.substr(2));
    // Reading must not move the write position.
    ASSERT_TRUE(file->write("Z"));
    // Z at offset 2 shows the position stayed where XY left it, after readAll went through all
    // 300000 bytes.
    EXPECT_EQ(readBytes(dir.file("large.db")).substr(0, 3), "XYZ");
}

// The whole source from its start, wherever its own position stands, after what the target holds.
TEST(FileTest, WriteAllOfCopiesTheWholeSourceAtTheTargetsPosition) {
    TempDir dir;
    const std::string large = largeContents();
    writeBytes(dir.file("source.db"), large);
    writeBytes(dir.file("empty.db"), "");
    const std::unique_ptr<File> source = File::open(dir.file("source.db"), "rb+");
    const std::unique_ptr<File> empty = File::open(dir.file("empty.db"), "rb");
    const std::unique_ptr<File> target = File::open(dir.file("target.db"), "wb");
    ASSERT_TRUE(source && empty && target);
    // Writing moved leaves the source's position at 5; writeAllOf must still copy from byte 0, so
    // the target receives moved followed by the rest of large.
    ASSERT_TRUE(source->write("moved"));
    ASSERT_TRUE(target->write("head|"));
    ASSERT_TRUE(target->writeAllOf(*source));
    // Copying an empty source succeeds and adds nothing.
    ASSERT_TRUE(target->writeAllOf(*empty));
    EXPECT_EQ(readBytes(dir.file("target.db")), "head|moved" + large.substr(5));

    // An injected fault on writes to target.db makes the same copy report false.
    failFileOperation(FileOperation::Write, "target.db");
    EXPECT_FALSE(target->writeAllOf(*source));
}

TEST(FileTest, AppendWritesAtTheEndEvenAfterAnotherWriterGrewTheFile) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    writeBytes(path, "start");
    const std::unique_ptr<File> appender = File::open(path, "ab");
    const std::unique_ptr<File> other = File::open(path, "rb+");
    ASSERT_NE(appender, nullptr);
    ASSERT_NE(other, nullptr);
    // other overwrites from offset 0 and grows the file from 5 to 16 bytes; appender, opened when
    // the end was at 5, must write at 16.
    ASSERT_TRUE(other->write("rewritten longer"));
    ASSERT_TRUE(appender->write("!"));
    EXPECT_EQ(readBytes(path), "rewritten longer!");
}

// Opens in a forked child, so the sharing is also checked between processes.
bool opensInAnotherProcess(const std::string& path, std::string_view mode, ShareMode share) {
    const pid_t child = fork();
    if (child == 0) {
        // The child reports only through its exit status; _exit ends it without flushing stdio
        // buffers or running exit handlers copied from the parent.
        _exit(File::open(path, mode, share) != nullptr ? 0 : 1);
    }
    int status = 0;
    // A failed fork (child < 0), an abnormal end or a nonzero status all count as refused.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct Opener {
    std::string_view mode;
    ShareMode share;
};

// refused says the second opener must be refused while first stays open.
struct SharingCase {
    const char* name;
    Opener first;
    Opener second;
    bool refused;
};

constexpr ShareMode kNone = ShareMode::DenyNone;
constexpr ShareMode kWrite = ShareMode::DenyWrite;
constexpr ShareMode kAll = ShareMode::DenyReadWrite;

TEST(FileTest, SharingRefusesWhereWindowsRefuses) {
    // A refusal follows when one opener's access is what the other's ShareMode denies: DenyWrite
    // conflicts with any mode that writes, including w and a, and DenyReadWrite with any open at
    // all.
    const SharingCase cases[] = {
        {"two readers", {"rb", kNone}, {"rb", kNone}, false},
        {"reader then writer", {"rb", kNone}, {"rb+", kNone}, false},
        {"two writers", {"wb", kNone}, {"ab", kNone}, false},
        {"reader under deny write", {"rb", kWrite}, {"rb", kNone}, false},
        {"both deny write, nobody writes", {"rb", kWrite}, {"rb", kWrite}, false},
        {"writer under deny write", {"rb", kWrite}, {"rb+", kNone}, true},
        {"truncating writer under deny write", {"rb", kWrite}, {"wb", kNone}, true},
        {"appender under deny write", {"rb", kWrite}, {"ab", kNone}, true},
        {"deny write over a writer", {"rb+", kNone}, {"rb", kWrite}, true},
        {"deny write over an appender", {"ab", kNone}, {"rb", kWrite}, true},
        {"reader beside a writer denying write", {"rb+", kWrite}, {"rb", kNone}, false},
        {"deny write beside a writer denying write", {"rb+", kWrite}, {"rb", kWrite}, true},
        {"reader beside a write-only opener", {"wb", kNone}, {"rb", kNone}, false},
        {"reader under deny read and write", {"rb", kAll}, {"rb", kNone}, true},
        {"writer under deny read and write", {"wb", kAll}, {"ab", kNone}, true},
        {"deny read and write over a reader", {"rb", kNone}, {"rb", kAll}, true},
        {"deny read and write over a writer", {"ab", kNone}, {"wb+", kAll}, true},
    };
    for (const SharingCase& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.file("shared.db");
        writeBytes(path, kOriginal);
        const std::unique_ptr<File> first = File::open(path, row.first.mode, row.first.share);
        ASSERT_NE(first, nullptr);
        // The File returned here is a temporary and is destroyed at once, so it holds nothing when
        // the child opens.
        EXPECT_EQ(File::open(path, row.second.mode, row.second.share) == nullptr, row.refused);
        EXPECT_EQ(!opensInAnotherProcess(path, row.second.mode, row.second.share), row.refused);
    }
}

TEST(FileTest, RefusedTruncatingOpenLeavesTheFileUntouched) {
    for (const std::string_view mode : {"wb", "w+b"}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string path = dir.file("kept.db");
        writeBytes(path, kOriginal);
        const std::unique_ptr<File> reader = File::open(path, "rb", ShareMode::DenyWrite);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(File::open(path, mode), nullptr);
        EXPECT_FALSE(opensInAnotherProcess(path, mode, ShareMode::DenyNone));
        // The refusal must come before any truncation, so the file still holds kOriginal.
        EXPECT_EQ(readBytes(path), kOriginal);
    }
}

TEST(FileTest, ClosingReleasesTheSharing) {
    TempDir dir;
    const std::string path = dir.file("shared.db");
    writeBytes(path, kOriginal);
    std::unique_ptr<File> first = File::open(path, "rb", ShareMode::DenyWrite);
    ASSERT_NE(first, nullptr);
    // The refused opener took its own locks before it saw the conflict; it must drop them.
    EXPECT_EQ(File::open(path, "rb+"), nullptr);
    EXPECT_EQ(File::open(path, "rb", ShareMode::DenyReadWrite), nullptr);
    first.reset();

    // DenyReadWrite with rb+ conflicts with every other open, so succeeding, first in a child and
    // then here, shows that no lock survives from first or from the refused opens.
    EXPECT_TRUE(opensInAnotherProcess(path, "rb+", ShareMode::DenyReadWrite));
    EXPECT_NE(File::open(path, "rb+", ShareMode::DenyReadWrite), nullptr);
}

}  // namespace
}  // namespace tambrell
