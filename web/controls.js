// The buttons at the top right of the page: pause, the sound off and on,
// and full screen. The first two act as the game's own P and M keys, and
// show the game's switches (which the game sets through
// Module.lumenPage.setSwitch as they change, whatever changed them); full
// screen is the browser's, for the whole page, which then fits the board to
// the screen.
(function () {
  "use strict";
  // The game's keys that the buttons stand for: 'p' and 'm'.
  var KEYS = { pause: 112, mute: 109 };
  // Room kept around the controls, and between them, in CSS pixels.
  var MARGIN = 8;

  var controls = document.getElementById("controls");
  var canvas = document.getElementById("canvas");
  var buttons = {
    paused: document.getElementById("pause-button"),
    muted: document.getElementById("mute-button"),
    fullScreen: document.getElementById("full-screen-button")
  };

  // Gives the game a key, unless it has ended.
  function pressKey(code) {
    if (typeof Module._hostPageKey === "function" && !runtimeExited && !ABORT) {
      Module._hostPageKey(code);
    }
  }

  // A click with the mouse or a finger gives the keyboard back to the board;
  // one made with the keyboard (detail 0) leaves it on the button, for the
  // next press.
  function afterPress(event) {
    if (event.detail > 0) {
      canvas.focus({ preventScroll: true });
    }
  }

  function showPressed(button, on) {
    button.setAttribute("aria-pressed", on ? "true" : "false");
  }

  // A row where the window leaves room for one above or beside the board
  // (which is the largest 4:3 box in the window, centred), else a column,
  // which keeps out of the board's disc in its corner.
  function arrange() {
    var shown = Array.prototype.filter.call(controls.children, function (button) { return !button.hidden; });
    // The style's size, known while the board is not shown too.
    var size = parseFloat(getComputedStyle(shown[0]).width);
    var rowWidth = shown.length * (size + MARGIN) + MARGIN;
    var rowHeight = size + 2 * MARGIN;
    var boardWidth = Math.min(window.innerWidth, window.innerHeight * 4 / 3);
    var above = (window.innerHeight - boardWidth * 3 / 4) / 2;
    var beside = (window.innerWidth - boardWidth) / 2;
    controls.classList.toggle("column", above < rowHeight && beside < rowWidth);
  }

  buttons.paused.addEventListener("click", function (event) {
    pressKey(KEYS.pause);
    afterPress(event);
  });
  buttons.muted.addEventListener("click", function (event) {
    pressKey(KEYS.mute);
    afterPress(event);
  });

  // Where the browser cannot put a page in full screen (an iPhone), there is
  // no button for it.
  if (document.fullscreenEnabled) {
    buttons.fullScreen.hidden = false;
    buttons.fullScreen.addEventListener("click", function (event) {
      var asked = document.fullscreenElement ? document.exitFullscreen()
                                             : document.documentElement.requestFullscreen({ navigationUI: "hide" });
      asked.catch(function (error) {
        console.warn("Full screen refused: " + error.message);
      });
      afterPress(event);
    });
    document.addEventListener("fullscreenchange", function () {
      showPressed(buttons.fullScreen, !!document.fullscreenElement);
    });
  }
  window.addEventListener("resize", arrange);
  arrange();

  // The pause and sound buttons show the game's switches of those names.
  Module.lumenPage.onSwitch(function (name, on) {
    if (name === "paused" || name === "muted") {
      showPressed(buttons[name], on);
    }
  });
  // For the page's input handling: whether target (an event's) is one of
  // the controls, which are the page's and not the board's.
  Module.lumenPage.owns = function (target) {
    return target instanceof Node && controls.contains(target);
  };
})();
