// The desktop folder from the XDG user-dirs file: a line such as
//   XDG_DESKTOP_DIR="$HOME/Desktop"
// in $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs).
// Without such a line the desktop is $HOME/Desktop.
#include "fs/PathFunctions.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace orvanel::fs {

namespace {

// HOME when it is set and not empty, else the home folder of the password entry, else an empty
// string, which makes DesktopFolder throw.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

// The value of XDG_DESKTOP_DIR: an absolute path or one starting with
// "$HOME/"; quotes removed and backslash escapes undone.
std::optional<std::string> desktopFromUserDirs(const std::string& file, const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    std::optional<std::string> found;
    constexpr std::string_view key = "XDG_DESKTOP_DIR=";
    // Every line is read, so the last valid XDG_DESKTOP_DIR line wins. A missing file yields no
    // lines and no value.
    while (std::getline(in, line)) {
        std::string_view text(line);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        if (!text.starts_with(key))
            continue;
        text.remove_prefix(key.size());
        if (text.size() < 2 || text.front() != '"')
            continue;
        const std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos)
            continue;
        std::string value;
        for (std::size_t i = 1; i < close; ++i) {
            if (text[i] == '\\' && i + 1 < close)
                ++i;
            value += text[i];
        }
        // "$HOME" alone gives home plus an empty rest. "$HOME/Desktop" gives home plus "/Desktop".
        // Any other relative value is ignored.
        if (value.starts_with("$HOME/") || value == "$HOME")
            found = home + value.substr(5);
        else if (value.starts_with("/"))
            found = value;
    }
    return found;
}

}  // namespace

std::string DesktopFolder()
{
    const std::string home = homeFolder();
    if (home.empty())
        throw std::invalid_argument("Invalid procedure call or argument: no desktop folder is known.");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it holds an absolute path.
    const std::string configHome = config && *config == '/' ? std::string(config) : home + "/.config";
    std::string desktop = desktopFromUserDirs(configHome + "/user-dirs.dirs", home).value_or(home + "/Desktop");
    // Trailing separators are trimmed and one is added back, so "/home/u/Desktop//" becomes
    // "/home/u/Desktop/" and the root stays "/".
    while (desktop.size() > 1 && desktop.back() == kSeparator)
        desktop.pop_back();
    if (desktop == "/")
        return desktop;
    return desktop + kSeparator;
}

std::string DefaultOutputFolder()
{
    // This throws when no home folder is known. A desktop that does not exist falls back to home
    // with a trailing separator.
    const std::string desktop = DesktopFolder();
    if (FolderExists(desktop))
        return desktop;
    const std::string home = homeFolder();
    return home == "/" ? home : home + kSeparator;
}

}  // namespace orvanel::fs
