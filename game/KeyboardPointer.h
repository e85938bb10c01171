#pragma once

#include "glframework/Sprite.h"
#include "glframework/Vector3.h"

#include <vector>

class Puck;

// The keyboard's own pointer over the board, for playing without a mouse.
// Tab and Shift+Tab put it on the next or the previous puck in order of
// brightness, brightest first, wrapping round, and it then follows that
// puck as the puck drifts; the arrow keys move it freely over the board,
// faster the longer they are held, leaving the puck it followed. The play
// screen turns its moves into pointer moves of the selection, exactly as the
// mouse's, and draws it as a ring of its own while the keys drive it; a
// mouse move hands the pointer back to the mouse.
//
// Positions are board units. The pucks are the play screen's, not owned.
class KeyboardPointer
{
public:
    // Board units a second when an arrow key is first held, and after
    // SPEED_UP_SECONDS of holding.
    static constexpr float SLOW_SPEED = 120.0f;
    static constexpr float FAST_SPEED = 480.0f;
    static constexpr float SPEED_UP_SECONDS = 1.5f;
    // The ring's size, board units: a little larger than a puck.
    static constexpr float RING_SIZE = 88.0f;
    static constexpr const char* RING_PICTURE = "./img/pointer.png";

    // At the centre, following nothing, not drawn. Needs no window.
    KeyboardPointer();

    // A new game: back to the centre, following and holding nothing, handed
    // to the mouse.
    void reset();

    // The pucks in the order Tab visits them: brightest first, pucks of the
    // same brightness in list order.
    static std::vector<Puck*> tabOrder(const std::vector<Puck*>& pucks);
    // Tab (or Shift+Tab with backwards): onto the puck after (before) the
    // last one it was put on, skipping skip (null: none), and follows it;
    // with none put on yet, onto the first (last) in tabOrder. Returns that
    // puck, or null when there is none to go to.
    Puck* step(const std::vector<Puck*>& pucks, bool backwards, const Puck* skip);

    // An arrow key (GLUT_KEY_LEFT, _UP, _RIGHT, _DOWN) pressed or let go;
    // other keys are ignored.
    void pressArrow(int key);
    void releaseArrow(int key);
    // Every arrow let go: their releases will not come (the game paused,
    // and keys released meanwhile are not passed on).
    void releaseArrows();

    // Advances dt seconds: follows its puck, or moves under the arrows held,
    // staying over the window's part of the board. True when the keys drive
    // the pointer and it moved.
    bool update(float dt);
    // The mouse moved: it is the mouse's pointer that counts now.
    void handToMouse();
    // The keys drive the pointer from now on (a key clicked).
    void takeFromMouse();

    // Whether the keys drive the pointer (and it is drawn).
    bool isActive() const;
    Vector3 getPosition() const;
    // The puck it follows, or null.
    const Puck* getFollowed() const;

    // The ring at the pointer, while active. Needs the window's GL context.
    void draw();

private:
    // Keeps position over the part of the board the window shows.
    void keepOnBoard();

    Vector3 position;
    Puck* followed;     // moved with, until an arrow moves the pointer; not owned
    Puck* lastStepped;  // where the next Tab counts from; not owned
    int arrowsHeld;     // one bit per arrow key
    float heldSeconds;  // how long arrows have been held without a break
    bool active;
    Sprite ring;        // made at its first drawing, when GL is there
    bool ringMade;
};
