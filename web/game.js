// The object the game's script reads when it runs (Emscripten's Module):
// the canvas it draws on and where its log goes. The page's other scripts
// add what they do around the game to it: when it starts (preRun, postRun),
// when it ends, and the page's side that the game calls, Module.lumenPage.
// The build puts this script in the page first.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  // The game's log: one console line each.
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  preRun: [],
  postRun: [],
  lumenPage: (function () {
    // The game's switches as it last set them ("paused", "muted",
    // "keyboard"), and who wants to hear of their changes.
    var switches = {};
    var listeners = [];
    return {
      // Called by the game whenever one of its switches changes, whatever
      // changed it.
      setSwitch: function (name, on) {
        switches[name] = on;
        listeners.forEach(function (listener) { listener(name, on); });
      },
      // Whether the game has set that switch on.
      isOn: function (name) {
        return switches[name] === true;
      },
      // listener(name, on) hears of every switch set from now on.
      onSwitch: function (listener) {
        listeners.push(listener);
      }
    };
  })()
};
