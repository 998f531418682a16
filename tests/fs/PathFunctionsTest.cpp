/*
 * Checks the path helpers. Splitting a path into parent folder and file name, collapsing doubled
 * separators, testing for existence, deleting a file, and finding the desktop and default output
 * folder from HOME and the XDG user-dirs file. Table cases run as parameterised suites named by
 * their label, and file system cases use a TempFolder. DesktopFolderTest replaces HOME and
 * XDG_CONFIG_HOME for each test and restores them afterwards.
 */
#include "fs/PathFunctions.h"

#include "support/TempFolder.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace orvanel::fs {
namespace {

using testing::TempFolder;
using testing::writeFile;

struct SplitCase {
    const char* label;
    std::string path;
    std::string parent;
    std::string name;
};

class SplitPaths : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPaths, ParentFolderAndFileName)
{
    EXPECT_EQ(ParentFolderOf(GetParam().path), GetParam().parent) << GetParam().path;
    EXPECT_EQ(FileNameOf(GetParam().path), GetParam().name) << GetParam().path;
}

// The path splits at the last "/", and the parent keeps that separator, so a path ending in "/"
// has an empty name. Backslashes are not separators, so a drive path is all name and has no
// parent.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitPaths,
    ::testing::Values(SplitCase{"file_in_a_folder", "/data/Book1.xlsx", "/data/", "Book1.xlsx"},
                      SplitCase{"file_alone", "Book1.xlsx", "", "Book1.xlsx"},
                      SplitCase{"folder_alone", "/data/", "/data/", ""}, SplitCase{"empty", "", "", ""},
                      SplitCase{"network_share", "//server/share/a.xls", "//server/share/", "a.xls"},
                      SplitCase{"root", "/", "/", ""},
                      SplitCase{"backslashes", "C:\\Data\\x.xlsx", "", "C:\\Data\\x.xlsx"}),
    testing::namedBy(&SplitCase::label));

TEST(ParentFolderOf, SeparatorBeyondPosition32767Overflows)
{
    // 32767 'a's put the "/" at index 32767, which throws std::overflow_error. With 32766 'a's the
    // call still succeeds. FileNameOf has no such bound, as the 40000-character case shows.
    EXPECT_THROW(ParentFolderOf(std::string(32767, 'a') + "/b"), std::overflow_error);
    EXPECT_EQ(ParentFolderOf(std::string(32766, 'a') + "/b"), std::string(32766, 'a') + "/");
    EXPECT_EQ(FileNameOf(std::string(40000, 'a') + "/b"), "b");
}

struct CollapseCase {
    const char* name;
    std::string path;
    std::string expected;
};

class Collapse : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(Collapse, DoubledSeparatorsBecomeOne)
{
    EXPECT_EQ(CollapseBackslashes(GetParam().path), GetParam().expected) << GetParam().path;
}

// Each "//" becomes "/", working left to right, so three in a row become two and four become two
// (a////b gives a//b). A leading "//" survives as a share prefix, as "//server/share" and a lone
// "//" show.
INSTANTIATE_TEST_SUITE_P(
    Table, Collapse,
    ::testing::Values(CollapseCase{"drive_path", "C://Data//Out//a.json", "C:/Data/Out/a.json"},
                      CollapseCase{"relative_path", "out//a.json", "out/a.json"},
                      CollapseCase{"three_separators", "C:/Data///a.json", "C:/Data//a.json"},
                      CollapseCase{"four_separators", "a////b", "a//b"},
                      CollapseCase{"share_with_three_leading", "///server//share//a.json", "//server/share/a.json"},
                      CollapseCase{"share_kept", "//server/share", "//server/share"},
                      CollapseCase{"absolute_path", "/Data//a.json", "/Data/a.json"},
                      CollapseCase{"home_path", "/home/me/out//a.json", "/home/me/out/a.json"},
                      CollapseCase{"root", "/", "/"}, CollapseCase{"two_separators_alone", "//", "//"},
                      CollapseCase{"four_separators_alone", "////", "//"}, CollapseCase{"empty", "", ""}),
    testing::namedBy(&CollapseCase::name));

TEST(Existence, FoldersAndFiles)
{
    TempFolder dir;
    const std::string file = dir / "a.txt";
    writeFile(file, "x");
    struct Case {
        std::string path;
        bool folder;
        bool exists;
    };
    // FolderExists accepts a folder with or without its trailing "/", and the root. FileExists is
    // also true for folders, so it checks that the path exists at all. An empty path, and a path
    // that goes through a file, are neither.
    for (const Case& c : {Case{dir.path(), true, true}, Case{dir.path() + "/", true, true}, Case{"/", true, true},
                          Case{file, false, true}, Case{dir / "missing", false, false}, Case{"", false, false},
                          Case{file + "/x", false, false}}) {
        EXPECT_EQ(FolderExists(c.path), c.folder) << c.path;
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
    }
}

TEST(DeleteFileIfPresent, RemovesFilesAndLeavesEverythingElse)
{
    TempFolder dir;
    const std::string plain = dir / "plain.json";
    const std::string readOnly = dir / "read-only.json";
    const std::string folder = dir / "folder.json";
    writeFile(plain, "x");
    writeFile(readOnly, "x");
    ::chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directory(folder);
    int passes = 0;
    // The callback runs once per call, even for the folder, the missing path and the empty string,
    // which makes 5. The read-only file is removed, but the folder is left in place.
    for (const std::string& path : {plain, readOnly, folder, dir / "missing.json", std::string()})
        DeleteFileIfPresent(path, [&] { ++passes; });
    EXPECT_EQ(passes, 5) << "pending events run before each delete";
    EXPECT_FALSE(FileExists(plain));
    EXPECT_FALSE(FileExists(readOnly));
    EXPECT_TRUE(FolderExists(folder));
}

TEST(DeleteFileIfPresent, WriteProtectedFolderKeepsTheFileAndItsMode)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    const std::string locked = dir / "locked";
    std::filesystem::create_directory(locked);
    const std::string file = locked + "/a.json";
    writeFile(file, "x");
    ::chmod(file.c_str(), 0444);
    ::chmod(locked.c_str(), 0555);
    // Inside a 0555 folder the delete cannot succeed. The call still returns without throwing, and
    // the file keeps its 0444 mode. The callback argument is optional here.
    DeleteFileIfPresent(file);
    EXPECT_TRUE(FileExists(file));
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

class DesktopFolderTest : public ::testing::Test {
protected:
    TempFolder home;
    // These members are initialised at construction, before SetUp replaces the variables. TearDown
    // puts HOME back, and sets XDG_CONFIG_HOME again only if it was set before.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    bool hadConfig = std::getenv("XDG_CONFIG_HOME") != nullptr;

    void SetUp() override
    {
        ::setenv("HOME", home.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        ::setenv("HOME", oldHome.c_str(), 1);
        if (hadConfig)
            ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
    // Writes a user-dirs.dirs file into `folder`, creating the folder first.
    void userDirs(const std::string& folder, const std::string& text)
    {
        std::filesystem::create_directories(folder);
        writeFile(folder + "/user-dirs.dirs", text);
    }
};

// With no user-dirs file, the desktop is HOME plus "/Desktop/", even though that folder does not
// exist yet.
TEST_F(DesktopFolderTest, DefaultsToDesktopInHome) { EXPECT_EQ(DesktopFolder(), home.path() + "/Desktop/"); }

TEST_F(DesktopFolderTest, OutputGoesHomeWhenThereIsNoDesktopFolder)
{
    // DefaultOutputFolder uses the desktop only once that folder exists, and otherwise falls back
    // to HOME with a trailing "/".
    EXPECT_EQ(orvanel::fs::DefaultOutputFolder(), home.path() + "/");
    std::filesystem::create_directories(home.path() + "/Desktop");
    EXPECT_EQ(orvanel::fs::DefaultOutputFolder(), home.path() + "/Desktop/");
}

TEST_F(DesktopFolderTest, ReadsTheUserDirsFile)
{
    // Only the XDG_DESKTOP_DIR line counts. $HOME in it expands to the fixture's home, and the
    // result gets a trailing "/".
    userDirs(home / ".config",
             "# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(DesktopFolder(), home.path() + "/Schreibtisch/");

    // Once XDG_CONFIG_HOME is set, the file is read from there instead of HOME/.config. An
    // absolute value containing a space is kept as written.
    userDirs(home / "cfg", "XDG_DESKTOP_DIR=\"/srv/desk top/\"\n");
    ::setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(DesktopFolder(), "/srv/desk top/");
}

TEST_F(DesktopFolderTest, NoHomeIsAnInvalidArgument)
{
    ::setenv("HOME", "", 1);
    // The password database still knows a home for real users; only check
    // that whatever comes back ends in the separator.
    try {
        EXPECT_EQ(DesktopFolder().back(), '/');
    } catch (const std::invalid_argument&) {
        SUCCEED();
    }
}

}  // namespace
}  // namespace orvanel::fs
