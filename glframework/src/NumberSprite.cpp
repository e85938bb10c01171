/*
 * Draws a non-negative integer as a row of textured quads, one per decimal digit, each showing
 * that digit's cell of a texture strip. The ten digit quads are compiled once into display lists,
 * on the first draw, and every NumberSprite shares them through the static digitLists. draw
 * converts the number to text, centres the row on position, scales it uniformly by scale.y and
 * calls one list per character. Hidden sprites, negative numbers and sprites without a texture
 * draw nothing.
 */
#include "glframework/NumberSprite.h"

#include "glframework/TextureMap.h"

#include <GL/gl.h>

#include <string>

// Zero means the lists are not built yet; the first draw that finds it zero builds them.
std::uint32_t NumberSprite::digitLists = 0;

namespace
{
// Ten lists, one per digit: a quad half as wide as tall, centred on the
// origin, showing that digit's cell of the strip.
GLuint buildDigitLists()
{
    const GLuint first = glGenLists(10);
    if (first == 0)
        return 0;
    for (int digit = 0; digit < 10; ++digit)
    {
        // Digit d takes the strip's cell from d/CELLS to (d+1)/CELLS across.
        const float left = static_cast<float>(digit) / NumberSprite::CELLS;
        const float right = static_cast<float>(digit + 1) / NumberSprite::CELLS;
        glNewList(first + digit, GL_COMPILE);
        glBegin(GL_QUADS);
        // Texture v is 1 at the bottom edge and 0 at the top, so texture row 0 shows at the top of
        // the digit.
        glTexCoord2f(left, 1.0f);
        glVertex3f(-0.25f, -0.5f, 0.0f);
        glTexCoord2f(right, 1.0f);
        glVertex3f(0.25f, -0.5f, 0.0f);
        glTexCoord2f(right, 0.0f);
        glVertex3f(0.25f, 0.5f, 0.0f);
        glTexCoord2f(left, 0.0f);
        glVertex3f(-0.25f, 0.5f, 0.0f);
        glEnd();
        glEndList();
    }
    return first;
}
} // namespace

NumberSprite::NumberSprite() : number(0) {}

void NumberSprite::setNumber(int number_)
{
    number = number_;
}

int NumberSprite::getNumber() const
{
    return number;
}

void NumberSprite::draw()
{
    const std::uint32_t id = getTextureId();
    // A negative number would give to_string a '-' sign, which has no list.
    if (hidden || number < 0 || id == TextureMap::NO_TEXTURE)
        return;
    if (digitLists == 0)
        digitLists = buildDigitLists();
    // glGenLists returned 0, so the next draw tries to build the lists again.
    if (digitLists == 0)
        return;

    useTexture(id);
    useBlending(true);
    const std::string digits = std::to_string(number);
    glPushMatrix();
    glColor4f(color.x, color.y, color.z, color.w);
    glTranslatef(position.x, position.y, position.z);
    // scale.y is used for both axes, so each digit keeps its 1:2 shape whatever scale.x is.
    glScalef(scale.y, scale.y, 1.0f);
    // From the first digit's centre, so that the whole number is centred.
    glTranslatef(-0.5f * ADVANCE * static_cast<float>(digits.size() - 1), 0.0f, 0.0f);
    // With three digits the row starts one ADVANCE to the left, so the middle digit lands on
    // position.
    for (const char digit : digits)
    {
        // to_string of a non-negative int yields only '0'..'9', so the offset is always in 0..9.
        glCallList(digitLists + static_cast<GLuint>(digit - '0'));
        glTranslatef(ADVANCE, 0.0f, 0.0f);
    }
    glPopMatrix();
}
