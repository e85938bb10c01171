#include "glframework/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// A file under the XDG configuration folder.

namespace
{
const char* const FILE_NAME = "settings.conf";

// $XDG_CONFIG_HOME, or ~/.config; empty without either. A relative
// XDG_CONFIG_HOME is to be ignored, as the XDG rules say.
std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

// Makes folder and the folders above it that are missing; false with the
// reason.
bool makeFolders(const std::string& folder, std::string& reason)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
    {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
        {
            reason = std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}
} // namespace

SettingsFile::SettingsFile(const std::string& application)
{
    const std::string folder = configFolder();
    if (!folder.empty())
        location = folder + "/" + application + "/" + FILE_NAME;
}

const std::string& SettingsFile::getLocation() const
{
    return location;
}

SettingsFile::ReadResult SettingsFile::read(std::string& text, std::string& reason, std::size_t limit) const
{
    text.clear();
    if (location.empty())
        return ReadResult::Missing;
    struct stat info{};
    if (stat(location.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
            return ReadResult::Missing;
        reason = std::strerror(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode))
    {
        reason = "not a file";
        return ReadResult::Failed;
    }
    std::ifstream in(location, std::ios::binary);
    std::ostringstream whole;
    // An empty file gives the stream nothing to copy, which is no failure.
    if (!in || (info.st_size > 0 && !(whole << in.rdbuf())))
    {
        reason = in ? "read error" : std::strerror(errno);
        return ReadResult::Failed;
    }
    text = whole.str();
    if (text.size() > limit)
    {
        text.clear();
        reason = "longer than " + std::to_string(limit) + " bytes";
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool SettingsFile::write(const std::string& text, std::string& reason) const
{
    if (location.empty())
    {
        reason = "neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    const std::string folder = location.substr(0, location.rfind('/'));
    if (!makeFolders(folder, reason))
        return false;
    // Written whole beside the old file, then renamed over it: a crash
    // midway leaves the old file or the new one, never half of one.
    const std::string temporary = location + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr)
    {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         fsync(fileno(out)) == 0;
    const int writeError = errno;
    if (std::fclose(out) != 0 || !written)
    {
        reason = std::strerror(written ? errno : writeError);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), location.c_str()) != 0)
    {
        reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
