#pragma once

#include "glframework/Sprite.h"

#include <cstdint>

// A whole number drawn with digits taken from the sprite's picture: a strip
// of CELLS equal cells side by side, the digit d in cell d, each cell twice
// as tall as it is wide. The number is centred on the sprite's position,
// its digits scale.y world units tall, tinted by the sprite's colour and
// always blended; the angle and offset are not used.
// Needs the window's GL context to draw, like every sprite.
class NumberSprite : public Sprite
{
public:
    // Cells across the digits' picture; the digits fill the first ten.
    static constexpr int CELLS = 16;
    // How far one digit's centre lies from the next, in digit heights: a
    // little less than a cell's width, since the glyphs do not fill theirs.
    static constexpr float ADVANCE = 0.42f;

    NumberSprite();

    // The number shown; a negative one shows nothing.
    void setNumber(int number);
    int getNumber() const;

    void draw() override;

private:
    // The display list of each digit's quad, one cell wide; built together
    // on the first draw with a context (0 until then).
    static std::uint32_t digitLists;

    int number;
};
