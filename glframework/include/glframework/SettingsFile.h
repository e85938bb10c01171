#pragma once

#include <string>

// Where one application's settings text is kept between runs. On Linux a
// file "settings.conf" in the folder <application> under $XDG_CONFIG_HOME
// (~/.config when that is unset or not absolute); on Windows the same file
// in %APPDATA%\<Application> (its first letter a capital, as Windows
// programs name their folders); in the browser the page's local storage,
// under "<application>.settings".
class SettingsFile
{
public:
    enum class ReadResult
    {
        Read,    // text holds what was kept
        Missing, // nothing kept yet
        Failed   // kept but cannot be read; reason says why
    };

    explicit SettingsFile(const std::string& application);

    // Where the text is kept, for the log: the file's path, or the local
    // storage's key. Empty where there is no place for it (no home folder).
    const std::string& getLocation() const;

    // Reads the whole text, up to limit bytes; more than that fails.
    ReadResult read(std::string& text, std::string& reason, std::size_t limit) const;
    // Keeps text in place of what was kept, whole or not at all (on the
    // desktop a new file is written beside the old one and moved over it,
    // the folder made first where it is missing); false with the reason.
    bool write(const std::string& text, std::string& reason) const;

private:
    std::string location;
};
