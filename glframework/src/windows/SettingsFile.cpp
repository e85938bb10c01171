#include "glframework/SettingsFile.h"

#include <windows.h>

#include <cctype>
#include <cwchar>

// A file in the user's roaming application data folder (%APPDATA%), in a
// folder named as Windows programs name theirs, with a capital:
// %APPDATA%\Lumen\settings.conf. The paths are kept as UTF-16 for the
// system's calls, since a user's folder may have any name, and as UTF-8 for
// the log.

namespace
{
const wchar_t* const FILE_NAME = L"settings.conf";

std::wstring wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::string narrow(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

// The system's message for error, on one line.
std::string reasonFor(DWORD error)
{
    char* message = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&message), 0, nullptr);
    std::string reason = length > 0 ? std::string(message, length) : "error " + std::to_string(error);
    LocalFree(message);
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.pop_back();
    return reason;
}

// The folder of application's settings, empty where APPDATA is unset.
std::wstring settingsFolder(const std::string& application)
{
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || appData[0] == L'\0')
        return std::wstring();
    std::string name = application;
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return std::wstring(appData) + L"\\" + wide(name);
}

// Holds an open file handle and closes it.
struct FileHandle
{
    HANDLE handle;
    explicit FileHandle(HANDLE handle_) : handle(handle_) {}
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
};
} // namespace

SettingsFile::SettingsFile(const std::string& application)
{
    const std::wstring folder = settingsFolder(application);
    if (!folder.empty())
        location = narrow(folder + L"\\" + FILE_NAME);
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
    FileHandle file(CreateFileW(wide(location).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return ReadResult::Missing;
        reason = reasonFor(error);
        return ReadResult::Failed;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.handle, &size))
    {
        reason = reasonFor(GetLastError());
        return ReadResult::Failed;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit)
    {
        reason = "longer than " + std::to_string(limit) + " bytes";
        return ReadResult::Failed;
    }
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    if (!text.empty() && (!ReadFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &got, nullptr) ||
                          got != text.size()))
    {
        text.clear();
        reason = "read error";
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool SettingsFile::write(const std::string& text, std::string& reason) const
{
    if (location.empty())
    {
        reason = "APPDATA is not set";
        return false;
    }
    const std::wstring path = wide(location);
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    // APPDATA itself is the system's; only the program's own folder is made.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    {
        reason = reasonFor(GetLastError());
        return false;
    }
    // Written whole beside the old file, then moved over it: a crash midway
    // leaves the old file or the new one, never half of one.
    const std::wstring temporary = path + L".new";
    {
        FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.handle == INVALID_HANDLE_VALUE)
        {
            reason = reasonFor(GetLastError());
            return false;
        }
        DWORD written = 0;
        if (!WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written != text.size() || !FlushFileBuffers(file.handle))
        {
            reason = reasonFor(GetLastError());
            CloseHandle(file.handle);
            file.handle = INVALID_HANDLE_VALUE;
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        reason = reasonFor(GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
