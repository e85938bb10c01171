// The board on the page: fitted to the window, given the keyboard when the
// game starts, and replaced by one sentence (with a button to reload where
// that helps) when the game ends, stops on an error or loses its drawing.
// Gives the other scripts hasWebGL and showMessage.
"use strict";

var loading = document.getElementById("loading");
var board = document.getElementById("board");
var canvas = document.getElementById("canvas");

// Puts one sentence in place of the board or the progress bar, with a
// button that reloads the page when one is named, which then has the
// keyboard. The canvas stays, hidden, for the browser to give its drawing
// back to. Screen readers are told the sentence.
function showMessage(text, button) {
  loading.style.display = "none";
  board.style.display = "none";
  var old = document.getElementById("message");
  if (old) {
    old.remove();
  }
  var message = document.createElement("div");
  message.id = "message";
  message.className = "message";
  var sentence = document.createElement("p");
  sentence.textContent = text;
  message.appendChild(sentence);
  var reload = null;
  if (button) {
    reload = document.createElement("button");
    reload.type = "button";
    reload.textContent = button;
    reload.addEventListener("click", function () { location.reload(); });
    message.appendChild(reload);
  }
  document.querySelector("main").appendChild(message);
  if (reload) {
    reload.focus();
  }
  Module.lumenPage.say(text);
}

// The largest 4:3 board that fits the window, in CSS pixels; the canvas
// holds as many pixels as the screen shows there, so that it stays sharp
// on high-density screens. The game's reshape keeps the canvas at 4:3.
function boardSize() {
  var width = Math.floor(Math.min(window.innerWidth, window.innerHeight * 4 / 3));
  var height = Math.floor(width * 3 / 4);
  var ratio = window.devicePixelRatio || 1;
  return { width: width, height: height, pixelWidth: Math.round(width * ratio),
           pixelHeight: Math.round(height * ratio) };
}

function fitBoard() {
  var size = boardSize();
  board.style.width = size.width + "px";
  board.style.height = size.height + "px";
  Module.setCanvasSize(size.pixelWidth, size.pixelHeight);
}

// Makes the board's WebGL context, which the game's GLUT then finds on
// the canvas and takes as its own, so that the browser's slow first
// start of its graphics runs while the files download. The attributes
// are the ones GLUT asks for with the game's display mode (RGB, double
// buffered, with depth). False where the browser has no WebGL.
function hasWebGL() {
  // Sized as it will be shown, since resizing a canvas that has a context
  // makes its drawing buffer anew.
  var size = boardSize();
  canvas.width = size.pixelWidth;
  canvas.height = size.pixelHeight;
  try {
    return !!(window.WebGLRenderingContext &&
              canvas.getContext("webgl", { antialias: false, alpha: false, depth: true, stencil: false }));
  } catch (error) {
    return false;
  }
}

// The game has started: the board shows instead of the progress bar, and
// has the keyboard.
Module.postRun.push(function () {
  loading.style.display = "none";
  board.style.display = "block";
  fitBoard();
  window.addEventListener("resize", fitBoard);
  canvas.focus();
});

Module.onExit = function () {
  window.removeEventListener("resize", fitBoard);
  showMessage("Lumen has ended. Reload the page to play again.");
  board.remove();
};

Module.onAbort = function () {
  showMessage("Lumen stopped because of an error. Reload the page to try again.", "Reload");
};

// The browser took the board's drawing away (a phone does so to pages in
// the background, any browser after a graphics reset) and the game has
// ended; when the browser gives the drawing back, the game starts again
// from its first screen.
Module.onContextLost = function () {
  window.removeEventListener("resize", fitBoard);
  showMessage("The browser took away Lumen's drawing surface, so the game has stopped. " +
              "It starts again when the browser gives the surface back.", "Start again");
  canvas.addEventListener("webglcontextrestored", function () { location.reload(); });
};
