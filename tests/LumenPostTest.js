// web/lumen-post.js's keys on their own, in Node.js: the browser's GLUT is
// a stand-in that reads keys as Emscripten's does (Backspace a special key
// of its own) and gives the game what it takes, stopping its default; the
// page's side says whether the game wants keys and whether the next
// screen's files have arrived.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

class Element {
  constructor(isButton) { this.isButton = isButton; }
  closest() { return this.isButton ? this : null; }
  addEventListener() {}
}
const canvas = new Element(false);
const button = new Element(true);
const [TAB, BACKSPACE, ENTER, SPACE, LEFT] = [9, 8, 13, 32, 37];

// The script over a stand-in GLUT; game holds what the game was given, as
// [down or up, "key" or "special", code, shift], switches the game's
// switches, and arrive() lands the next screen's files.
function page() {
  const game = [];
  const switches = {};
  let arrived = true;
  let waiting = [];
  function handler(direction) {
    return (event) => {
      const special = GLUT.getSpecialKey(event.keyCode);
      const key = special !== null ? special : GLUT.getASCIIKey(event);
      if (key !== null) {
        event.preventDefault();
        game.push([direction, special !== null ? "special" : "key", key, event.shiftKey]);
      }
    };
  }
  const GLUT = {
    getSpecialKey: (code) => ({ 8: 120, 37: 100, 38: 101, 39: 102, 40: 103 })[code] ?? null,
    getASCIIKey: (event) => ([9, 13, 27, 32].includes(event.keyCode) ? event.keyCode : null),
    onKeydown: handler("down"), onKeyup: handler("up"),
    onMousemove() {}, onMouseButtonDown() {}, onMouseButtonUp() {}, onMouseWheel() {}
  };
  vm.runInNewContext(fs.readFileSync(path.join(__dirname, "..", "web", "lumen-post.js"), "utf8"), {
    GLUT, Element, ExitStatus: class {}, Browser: { resizeListeners: [] },
    window: { addEventListener() {} }, document: { documentElement: {} },
    Module: {
      canvas,
      lumenPage: { isOn: (name) => switches[name] === true, owns: () => false },
      lumenFiles: {
        holdForNextScreen: (callback) => !arrived && waiting.push(callback) > 0
      }
    }
  });
  // A key pressed or let go with the keyboard on target: whether its
  // default was stopped.
  function key(direction, keyCode, target = canvas, shiftKey = false) {
    let stopped = false;
    GLUT[direction === "down" ? "onKeydown" : "onKeyup"]({
      keyCode, shiftKey, ctrlKey: false, altKey: false, metaKey: false, target,
      preventDefault: () => { stopped = true; }
    });
    return stopped;
  }
  const arrive = () => {
    arrived = true;
    waiting.splice(0).forEach((callback) => callback());
  };
  return { game, switches, key, arrive, wait: () => { arrived = false; } };
}

test("Backspace and Enter are ordinary keys, the arrows special ones, as on the desktop", () => {
  const { game, key } = page();
  for (const code of [BACKSPACE, ENTER, LEFT]) {
    assert.strictEqual(key("down", code), true);
  }
  assert.deepStrictEqual(game, [["down", "key", 8, false], ["down", "key", 13, false], ["down", "special", 100, false]]);
});

test("Tab stays on the board only while the game wants keys; on a button it is the page's", () => {
  const { game, switches, key } = page();
  assert.strictEqual(key("down", TAB, canvas, true), false, "the start screen: the focus moves on");
  switches.keyboard = true;
  assert.strictEqual(key("down", TAB, canvas, true), true, "in play: the board keeps it");
  assert.strictEqual(key("down", TAB, button), false);
  assert.strictEqual(key("down", ENTER, button), false);
  assert.deepStrictEqual(game, [["down", "key", 9, true], ["down", "key", 9, true]]);
});

test("Enter waits for the next screen's files like a click, with what follows it behind", () => {
  const { game, key, arrive, wait } = page();
  wait();
  assert.strictEqual(key("down", ENTER), true);
  assert.strictEqual(key("up", ENTER), true);
  assert.strictEqual(key("down", SPACE), true);
  assert.deepStrictEqual(game, []);
  arrive();
  assert.deepStrictEqual(game, [["down", "key", 13, false], ["up", "key", 13, false], ["down", "key", 32, false]]);
});
