/*
 * Moves the keyboard's pointer. step chooses a puck by tabOrder and starts following it;
 * pressArrow and releaseArrow keep one bit per arrow in arrowsHeld; update then, each frame,
 * either follows the puck or moves by the held arrows, and clamps the result to the board. active
 * gates update and draw: handToMouse clears it along with the followed puck and the arrows, while
 * takeFromMouse and step set it.
 */
#include "KeyboardPointer.h"

#include "Puck.h"

#include "glframework/Camera.h"
#include "glframework/vectors.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>

namespace
{
// The bit of arrow key key in arrowsHeld, or 0 for any other key.
int arrowBit(int key)
{
    switch (key)
    {
    case GLUT_KEY_LEFT:
        return 1;
    case GLUT_KEY_RIGHT:
        return 2;
    case GLUT_KEY_UP:
        return 4;
    case GLUT_KEY_DOWN:
        return 8;
    default:
        return 0;
    }
}
} // namespace

KeyboardPointer::KeyboardPointer()
    : position(0.0f, 0.0f, 0.0f), followed(nullptr), lastStepped(nullptr), arrowsHeld(0), heldSeconds(0.0f),
      active(false), ringMade(false)
{
}

void KeyboardPointer::reset()
{
    position = Vector3(0.0f, 0.0f, 0.0f);
    followed = nullptr;
    lastStepped = nullptr;
    arrowsHeld = 0;
    heldSeconds = 0.0f;
    active = false;
}

std::vector<Puck*> KeyboardPointer::tabOrder(const std::vector<Puck*>& pucks)
{
    std::vector<Puck*> order = pucks;
    // stable_sort keeps list order among equal brightness, and comparing with > puts the brightest
    // first. The caller's list is not reordered, only the copy.
    std::stable_sort(order.begin(), order.end(),
                     [](const Puck* a, const Puck* b) { return a->getBrightness() > b->getBrightness(); });
    return order;
}

Puck* KeyboardPointer::step(const std::vector<Puck*>& pucks, bool backwards, const Puck* skip)
{
    const std::vector<Puck*> order = tabOrder(pucks);
    const int count = static_cast<int>(order.size());
    // lastStepped may be null after reset or no longer among pucks; find then misses and the start
    // index falls just outside the list.
    const auto last = std::find(order.begin(), order.end(), lastStepped);
    // From before the first (after the last) when it has been on none.
    int index = last != order.end() ? static_cast<int>(last - order.begin()) : (backwards ? count : -1);
    // Each position is tried at most once: with every puck skipped, or an empty list (count 0, so
    // the loop and its modulo never run), null is returned and nothing changes.
    for (int tried = 0; tried < count; ++tried)
    {
        // Adding count - 1 steps back one without going negative: with count 4 from index 0, (0 +
        // 3) % 4 = 3. Backwards from the start index count gives count - 1, the last puck;
        // forwards from -1 gives 0, the first.
        index = (index + (backwards ? count - 1 : 1)) % count;
        Puck* puck = order[static_cast<std::size_t>(index)];
        if (puck == skip)
            continue;
        followed = puck;
        lastStepped = puck;
        active = true;
        position = puck->getPosition();
        return puck;
    }
    return nullptr;
}

void KeyboardPointer::pressArrow(int key)
{
    const int bit = arrowBit(key);
    // Other keys give bit 0, so they change nothing and leave the pointer with the mouse.
    arrowsHeld |= bit;
    if (bit != 0)
        takeFromMouse();
}

void KeyboardPointer::releaseArrow(int key)
{
    arrowsHeld &= ~arrowBit(key);
}

void KeyboardPointer::releaseArrows()
{
    arrowsHeld = 0;
}

bool KeyboardPointer::update(float dt)
{
    // An inactive pointer neither follows nor moves, and reports no move.
    if (!active)
        return false;
    const Vector3 before = position;
    if (arrowsHeld == 0)
    {
        // Only a frame with no arrow held slows it down again: a held key's
        // repeats may come as a release and a press between two frames.
        heldSeconds = 0.0f;
        if (followed != nullptr)
            position = followed->getPosition();
    }
    else
    {
        // Any held arrow drops the followed puck, so letting go leaves the pointer where it
        // stopped.
        followed = nullptr;
        Vector3 direction(0.0f, 0.0f, 0.0f);
        if (arrowsHeld & 1)
            direction.x -= 1.0f;
        if (arrowsHeld & 2)
            direction.x += 1.0f;
        if (arrowsHeld & 4)
            direction.y += 1.0f;
        if (arrowsHeld & 8)
            direction.y -= 1.0f;
        heldSeconds += dt;
        // Opposite arrows cancel to a zero direction and no move. Dividing by length keeps
        // diagonals as fast as one arrow: left and up give length √2, so each axis moves speed ·
        // dt / √2.
        const float length = std::sqrt(sqrlen(direction));
        if (length > 0.0f)
        {
            // haste rises from 0 to 1 over SPEED_UP_SECONDS: after 0.75 s it is 0.5, giving 120 +
            // 360 · 0.5 = 300 units a second.
            const float haste = std::min(heldSeconds / SPEED_UP_SECONDS, 1.0f);
            const float speed = SLOW_SPEED + (FAST_SPEED - SLOW_SPEED) * haste;
            position = position + direction * (speed * dt / length);
        }
    }
    keepOnBoard();
    // Following a drifting puck also counts as a move; a pointer held against the board's edge
    // counts as still.
    return sqrlen(position - before) > 0.0f;
}

void KeyboardPointer::keepOnBoard()
{
    // The board is centred on the origin, so each axis is clamped to plus or minus half its
    // extent.
    const float halfWidth = 0.5f * static_cast<float>(Camera::WORLD_WIDTH);
    const float halfHeight = 0.5f * static_cast<float>(Camera::WORLD_HEIGHT);
    position.x = std::clamp(position.x, -halfWidth, halfWidth);
    position.y = std::clamp(position.y, -halfHeight, halfHeight);
}

void KeyboardPointer::handToMouse()
{
    // Clearing arrowsHeld stops arrows held at hand-over from moving the pointer when the keys
    // take it back; lastStepped stays, so Tab carries on from the same puck.
    active = false;
    followed = nullptr;
    arrowsHeld = 0;
}

void KeyboardPointer::takeFromMouse()
{
    // position is left as it was, so the keys take over from the pointer's last place rather than
    // the mouse's.
    active = true;
}

bool KeyboardPointer::isActive() const
{
    return active;
}

Vector3 KeyboardPointer::getPosition() const
{
    return position;
}

const Puck* KeyboardPointer::getFollowed() const
{
    return followed;
}

void KeyboardPointer::draw()
{
    if (!active)
        return;
    if (!ringMade)
    {
        ringMade = true;
        ring = Sprite();
        ring.setScale(RING_SIZE);
        ring.setTexture(RING_PICTURE);
    }
    // Placed at every draw, since the pointer moves between frames.
    ring.setPosition(position);
    ring.draw();
}
