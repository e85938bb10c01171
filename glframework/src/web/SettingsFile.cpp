#include "glframework/SettingsFile.h"

#include <emscripten.h>

#include <string>

// The page's local storage, under "<application>.settings". Browsers refuse
// it in their own ways (a private window, storage switched off, the
// site's share full): each refusal is an exception, which becomes the
// reason.

namespace
{
const char* const KEY_SUFFIX = ".settings";
const char* const LOCATION_PREFIX = "localStorage ";

constexpr int READ_MISSING = -1;
constexpr int READ_FAILED = -2;
constexpr int READ_TOO_LONG = -3;

// The storage's key, from the location that names it.
std::string storageKey(const std::string& location)
{
    return location.substr(std::char_traits<char>::length(LOCATION_PREFIX));
}
} // namespace

// The text kept under key, written into buffer (size bytes, with room for
// its terminating null); returns its length in bytes, READ_MISSING,
// READ_TOO_LONG when it does not fit, or READ_FAILED with the reason
// written into failure.
EM_JS(int, lumenSettingsRead, (const char* key, char* buffer, int size, char* failure, int failureSize), {
    var text;
    try {
        text = globalThis.localStorage.getItem(UTF8ToString(key));
    } catch (error) {
        stringToUTF8(error && error.message ? error.message : String(error), failure, failureSize);
        return -2;
    }
    if (text === null)
        return -1;
    var length = lengthBytesUTF8(text);
    if (length >= size)
        return -3;
    stringToUTF8(text, buffer, size);
    return length;
});

// Keeps text under key; 1, or 0 with the reason written into failure.
EM_JS(int, lumenSettingsWrite, (const char* key, const char* text, char* failure, int failureSize), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (error) {
        stringToUTF8(error && error.message ? error.message : String(error), failure, failureSize);
        return 0;
    }
});

SettingsFile::SettingsFile(const std::string& application)
    : location(LOCATION_PREFIX + application + KEY_SUFFIX)
{
}

const std::string& SettingsFile::getLocation() const
{
    return location;
}

SettingsFile::ReadResult SettingsFile::read(std::string& text, std::string& reason, std::size_t limit) const
{
    text.clear();
    // Room for limit bytes and the null.
    std::string buffer(limit + 1, '\0');
    char failure[256] = "";
    const int got = lumenSettingsRead(storageKey(location).c_str(), buffer.data(), static_cast<int>(buffer.size()), failure,
                                      sizeof failure);
    switch (got)
    {
    case READ_MISSING:
        return ReadResult::Missing;
    case READ_FAILED:
        reason = failure;
        return ReadResult::Failed;
    case READ_TOO_LONG:
        reason = "longer than " + std::to_string(limit) + " bytes";
        return ReadResult::Failed;
    default:
        text.assign(buffer.data(), static_cast<std::size_t>(got));
        return ReadResult::Read;
    }
}

bool SettingsFile::write(const std::string& text, std::string& reason) const
{
    char failure[256] = "";
    if (lumenSettingsWrite(storageKey(location).c_str(), text.c_str(), failure, sizeof failure) != 0)
        return true;
    reason = failure;
    return false;
}
