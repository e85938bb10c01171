#include "support/CoutCapture.h"
#include "support/PictureTestSupport.h"

#include "Screens.h"

#include "glframework/TextureManager.h"
#include "glframework/TextureMap.h"
#include "glframework/vectors.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// An image decoded by ImageMagick into 8-bit RGBA, top row first.
struct Rgba
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;

    const std::uint8_t* pixel(int x, int y) const { return &data[(static_cast<std::size_t>(y) * width + x) * 4]; }
    std::uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }
    // Opaque, and light (every channel above 200) or dark (all below 40).
    bool isSolid(int x, int y, bool light) const
    {
        const std::uint8_t* p = pixel(x, y);
        return p[3] == 255 && (light ? std::min({p[0], p[1], p[2]}) > 200 : std::max({p[0], p[1], p[2]}) < 40);
    }
};

Rgba readImage(const std::string& file)
{
    Rgba image;
    FILE* size = popen(("identify -format '%w %h' " + file + " 2>/dev/null").c_str(), "r");
    if (size == nullptr)
        return image;
    if (std::fscanf(size, "%d %d", &image.width, &image.height) != 2)
        image.width = image.height = 0;
    pclose(size);
    if (image.width <= 0 || image.height <= 0)
        return image;
    image.data.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    FILE* pixels = popen(("convert " + file + " -depth 8 rgba:-").c_str(), "r");
    if (pixels == nullptr)
        return image;
    const std::size_t got = std::fread(image.data.data(), 1, image.data.size(), pixels);
    pclose(pixels);
    if (got != image.data.size())
        image.data.clear();
    return image;
}

float distance(float x, float y, float cx, float cy)
{
    return std::hypot(x - cx, y - cy);
}

// The halves must follow the board's region test, which decides which half
// of the board a puck feeds; a 2-unit band along every edge is left out.
TEST(ArtTest, BoardHalvesMatchTheRegionTest)
{
    const Rgba left = readImage("img/yingleft.png");
    const Rgba right = readImage("img/yingright.png");
    ASSERT_FALSE(left.data.empty());
    ASSERT_FALSE(right.data.empty());
    ASSERT_EQ(left.width, left.height);
    ASSERT_EQ(right.width, left.width);
    ASSERT_EQ(right.height, left.height);

    const float pixelsPerUnit = left.width / 600.0f; // the halves are drawn 600 units wide
    int checked = 0;
    for (int y = -299; y <= 299; y += 3)
    {
        for (int x = -299; x <= 299; x += 3)
        {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float r = distance(fx, fy, 0.0f, 0.0f);
            if (std::fabs(r - 300.0f) < 2.0f || std::fabs(distance(fx, fy, 0.0f, 150.0f) - 150.0f) < 2.0f ||
                std::fabs(distance(fx, fy, 0.0f, -150.0f) - 150.0f) < 2.0f || std::fabs(fx) < 2.0f)
                continue;
            const int column = static_cast<int>((fx + 300.0f) * pixelsPerUnit);
            const int row = static_cast<int>((300.0f - fy) * pixelsPerUnit);
            const int leftAlpha = left.alpha(column, row);
            const int rightAlpha = right.alpha(column, row);
            if (r > 300.0f)
            {
                EXPECT_LT(leftAlpha, 16) << x << "," << y;
                EXPECT_LT(rightAlpha, 16) << x << "," << y;
                continue;
            }
            const bool onLeft = liveMode.isOnLeftSide(Vector3(fx, fy, 0.0f));
            EXPECT_EQ(leftAlpha > 240, onLeft) << x << "," << y << " alpha " << leftAlpha;
            EXPECT_EQ(rightAlpha > 240, !onLeft) << x << "," << y << " alpha " << rightAlpha;
            EXPECT_TRUE(leftAlpha > 240 || leftAlpha < 16) << x << "," << y;
            EXPECT_TRUE(rightAlpha > 240 || rightAlpha < 16) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20000);
}

// The game's colours multiply these pictures, so their visible pixels must be
// white or light grey.
TEST(ArtTest, TintedPiecesAreLight)
{
    for (const char* file : {"img/puck.png", "img/aura.png", "img/whiteSparkle.png", "img/sparkle.png",
                             "img/selection.png", "img/arrow.png"})
    {
        const Rgba image = readImage(file);
        ASSERT_FALSE(image.data.empty()) << file;
        int visible = 0;
        int dark = 0;
        for (std::size_t at = 0; at < image.data.size(); at += 4)
        {
            if (image.data[at + 3] < 32)
                continue;
            ++visible;
            if (image.data[at] < 150 || image.data[at + 1] < 150 || image.data[at + 2] < 150)
                ++dark;
        }
        EXPECT_GT(visible, 0) << file;
        EXPECT_EQ(dark, 0) << file;
    }
}

// The selection stretches the arrow from one puck to another along +x.
TEST(ArtTest, ArrowSpansTheWidthAndPointsRight)
{
    const Rgba arrow = readImage("img/arrow.png");
    ASSERT_FALSE(arrow.data.empty());
    const int middle = arrow.height / 2;
    EXPECT_GT(arrow.alpha(0, middle), 128);
    EXPECT_GT(arrow.alpha(arrow.width - 1, middle), 128);
    // The head is near the right end: tall there, thin at the left.
    int tallRight = 0;
    int tallLeft = 0;
    for (int y = 0; y < arrow.height; ++y)
    {
        tallRight += arrow.alpha(arrow.width * 85 / 100, y) > 128 ? 1 : 0;
        tallLeft += arrow.alpha(arrow.width / 10, y) > 128 ? 1 : 0;
    }
    EXPECT_GT(tallRight, arrow.height / 2);
    EXPECT_LT(tallLeft, arrow.height / 3);
}

// The pause picture lies over the whole board: a dark veil that dims it
// everywhere but lets it show, and solid words well inside the central
// 800 x 600 that the window shows of a full-window picture.
TEST(ArtTest, PauseVeilDimsTheBoardAndKeepsItsWordsInView)
{
    const Rgba paused = readImage("img/paused.png");
    ASSERT_FALSE(paused.data.empty());
    ASSERT_EQ(paused.width, 1024);
    ASSERT_EQ(paused.height, 1024);
    const int margin = 40;
    int bare = 0;
    int solid = 0;
    int outOfView = 0;
    for (int y = 0; y < paused.height; ++y)
        for (int x = 0; x < paused.width; ++x)
        {
            const int alpha = paused.alpha(x, y);
            bare += alpha < 100 ? 1 : 0;
            if (alpha < 250)
                continue;
            ++solid;
            outOfView += x < 112 + margin || x >= 912 - margin || y < 212 + margin || y >= 812 - margin;
        }
    EXPECT_EQ(bare, 0);
    EXPECT_GT(solid, 2000);           // the words are there...
    EXPECT_LT(solid, 800 * 600 / 10); // ...and the rest lets the board through
    EXPECT_EQ(outOfView, 0);
    const int veil = paused.alpha(512, 250); // above the words
    EXPECT_LT(veil, 180);                    // a translucent veil, not a solid cover
}

// The game draws digit d from cell d of a row of 16 cells 64 pixels wide:
// white edged in black, clear of the cell's edges so that linear sampling
// never brings in a neighbour; cells 10..15 wholly transparent.
TEST(ArtTest, DigitsSitInsideTheirCells)
{
    const Rgba digits = readImage("img/digits.png");
    ASSERT_EQ(digits.width, 16 * 64);
    ASSERT_EQ(digits.height, 128);
    for (int cell = 0; cell < 16; ++cell)
    {
        int visible = 0, onSides = 0, white = 0, black = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = cell * 64; x < cell * 64 + 64; ++x)
            {
                visible += digits.alpha(x, y) > 0;
                onSides += digits.alpha(x, y) > 0 && (x % 64 < 2 || x % 64 > 61 || y < 2 || y > 125);
                white += digits.isSolid(x, y, true);
                black += digits.isSolid(x, y, false);
            }
        EXPECT_EQ(onSides, 0) << cell;
        EXPECT_EQ(visible > 0, cell < 10) << cell;
        EXPECT_EQ(white > 400 && black > 400, cell < 10) << cell << ": " << white << " white, " << black << " black";
    }
}

// The keyboard's pointer lies 88 units wide over a puck 64 units wide (46.5
// pixels from the centre): clear within, a light ring edged in black on both
// sides around the puck's edge, and light ticks pointing in on the four axes.
TEST(ArtTest, PointerRingsThePuck)
{
    const Rgba pointer = readImage("img/pointer.png");
    ASSERT_EQ(pointer.width, 128);
    ASSERT_EQ(pointer.height, 128);
    // Along the diagonal, between the ticks: clear to 42 pixels out, then
    // black at 47, light at 53, black at 59, and clear in the corner.
    for (int i = 64; i < 94; ++i)
        EXPECT_EQ(pointer.alpha(i, i), 0) << i;
    EXPECT_TRUE(pointer.isSolid(97, 97, false) && pointer.isSolid(101, 101, true) &&
                pointer.isSolid(105, 105, false));
    EXPECT_EQ(pointer.alpha(127, 127), 0);
    // The ticks, 40 pixels out.
    EXPECT_TRUE(pointer.isSolid(104, 63, true) && pointer.isSolid(63, 104, true) && pointer.isSolid(23, 64, true) &&
                pointer.isSolid(64, 23, true));
}

// The art script squeezes its pictures after drawing them; the desktop game
// must still decode every one to exactly the pixels ImageMagick reads from the
// file, and keep the PNGs' transparency measured (which DevIL cannot do for a
// palette picture), or the sprites would be drawn whole.
TEST(ArtTest, DesktopUploadsEveryPictureAsDrawn)
{
    setUpPixelWorld();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("img"))
        files.push_back(entry.path().generic_string());
    std::sort(files.begin(), files.end());
    int pngs = 0;
    int jpegs = 0;
    for (const std::string& file : files)
    {
        const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        const bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
        if (!png && !jpeg)
            continue;
        pngs += png ? 1 : 0;
        jpegs += jpeg ? 1 : 0;
        const Rgba drawn = readImage(file);
        ASSERT_FALSE(drawn.data.empty()) << file;
        bool opaque = true;
        for (std::size_t at = 3; at < drawn.data.size(); at += 4)
            opaque = opaque && drawn.data[at] == 255;

        TextureMap* texture = nullptr;
        {
            const CoutCapture quiet;
            texture = getTexture(keepName("./" + file));
        }
        ASSERT_NE(texture->id, TextureMap::NO_TEXTURE) << file;
        glBindTexture(GL_TEXTURE_2D, texture->id);
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        ASSERT_EQ(width, drawn.width) << file;
        ASSERT_EQ(height, drawn.height) << file;
        // Texture row 0 is the picture's top row, as in ImageMagick's output.
        std::vector<std::uint8_t> texels(drawn.data.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        GLint greyBits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &greyBits);
        if (greyBits > 0)
        {
            // A grey texture reads back as red alone, but drawing samples
            // its grey into all three colours.
            std::vector<std::uint8_t> grey(texels.size() / 2);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, grey.data());
            for (std::size_t i = 0; i < grey.size() / 2; ++i)
            {
                texels[i * 4] = texels[i * 4 + 1] = texels[i * 4 + 2] = grey[i * 2];
                texels[i * 4 + 3] = grey[i * 2 + 1];
            }
        }
        else
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < texels.size(); ++i)
            differing += texels[i] != drawn.data[i];
        EXPECT_EQ(differing, 0u) << file;

        EXPECT_TRUE(texture->coverage.isKnown()) << file;
        EXPECT_EQ(texture->coverage.isOpaque(), opaque) << file;
        EXPECT_EQ(opaque, jpeg) << file << ": the pictures with transparency are the PNGs";
    }
    EXPECT_GT(pngs, 0);
    EXPECT_GT(jpegs, 0);
}
} // namespace
