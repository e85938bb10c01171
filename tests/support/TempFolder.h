#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A fresh folder in the system's folder for temporary files (/tmp on Linux),
// named "<name>-" and six random letters, removed with everything in it when
// the object goes. The path is empty when the folder could not be made, so
// tests assert on it before use.
class TempFolder
{
public:
    explicit TempFolder(const std::string& name)
    {
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
        if (error)
            return;
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<int> letter(0, 25);
        // Made, not merely found free: create_directory tells whether this
        // call made it, so two tests can never share one.
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt)
        {
            std::string candidate = name + "-";
            for (int i = 0; i < 6; ++i)
                candidate += static_cast<char>('a' + letter(random));
            const std::filesystem::path folder = parent / candidate;
            if (std::filesystem::create_directory(folder, error) && !error)
                path = folder.string();
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};
